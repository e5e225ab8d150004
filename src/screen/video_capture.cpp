/*
 * Grabs fields from the digitiser card and shows them in the TX window, live in grey until a key
 * is pressed and then once in colour. videoCapture has showFrame grab a field, read the stored
 * lines back in order, convert each into RowBuffer and write that row out. One VideoDigitiser
 * object carries the control byte and pixel format from videoGrab to videoReadLine, so a grab has
 * to come before the reads that depend on it.
 */
#include "screen/video_capture.h"

#include "core/key_input.h"
#include "core/station_state.h"
#include "gfx/display_info.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/text.h"
#include "platform/idle.h"
#include "platform/pc_model.h"
#include "platform/vd720_card.h"
#include "station/exit_path.h"

namespace quelm {

namespace {

VideoDigitiser digitiser;

constexpr int kWaitBudget = 65536;
constexpr uint8_t kFieldBit = 0x01;
constexpr uint8_t kSyncBit = 0x02;

uint8_t status() { return platform::vd720In(platform::kVd720Control); }
void control(uint8_t value) { platform::vd720Out(platform::kVd720Control, value); }
uint8_t dataByte() { return platform::vd720In(platform::kVd720Data); }
uint16_t dataWord() { return platform::vd720InWord(platform::kVd720Data); }

// Status reads shared by the waits of one grab.
class WaitBudget {
 public:
  explicit WaitBudget(int reads) : left_(reads) {}
  // Reads the status while (status & mask) == (set ? mask : 0); false when the reads ran out.
  bool waitWhile(uint8_t mask, bool set) {
    for (;;) {
      // Successive waits draw on the same count, so a card without syncs ends the grab instead of
      // hanging it with interrupts off.
      if (left_ <= 0) return false;
      --left_;
      if (((status() & mask) != 0) != set) return true;
    }
  }
  // The same for the field bit against the wanted parity.
  bool waitWhileField(int parity, bool equal) {
    for (;;) {
      if (left_ <= 0) return false;
      --left_;
      if (((status() & kFieldBit) == parity) != equal) return true;
    }
  }

 private:
  int left_;
};

bool storeLines(WaitBudget& budget, int format, int lineCount) {
  uint8_t c = static_cast<uint8_t>((digitiser.videoControl | 0x08) & ~0x10);
  // The line skip ends with the sync bit set; waiting for it to clear first makes each turn below
  // one full set-and-clear cycle.
  if (!budget.waitWhile(kSyncBit, true)) return false;
  if (format < 2) {
    control(c);
    for (int i = 0; i < lineCount + 1; ++i)
      if (!budget.waitWhile(kSyncBit, false) || !budget.waitWhile(kSyncBit, true)) return false;
    return true;
  }
  // Format 2 stores half lines; these waits have a bound of their own each.
  for (int i = 0; i < 2 * (lineCount + 1); ++i) {
    control(c);
    WaitBudget clear(kWaitBudget), set(kWaitBudget);
    if (!clear.waitWhile(kSyncBit, false)) return false;
    c ^= 0x10;
    if (!set.waitWhile(kSyncBit, true)) return false;
  }
  return true;
}

uint16_t greyWord(uint8_t v) {
  // Grey 128 gives 0x8410 in the 5-6-5 layout and 0x4210 in 5-5-5; the low bits that do not fit
  // are dropped.
  if (displayInfo().vesaMode == kVesaMode16Bit) return static_cast<uint16_t>(((v & 0xFC) << 3) | (v >> 3) | ((v & 0xF8) << 8));
  return static_cast<uint16_t>(((v & 0xF8) << 2) | (v >> 3) | ((v & 0xF8) << 7));
}

// One frame of 256 rows into the TX window, each row converted by `convert`; reception is
// polled after every row.
void showFrame(void (*convert)(const uint8_t*)) {
  uint8_t* line = digitiser.lineBuffer.data();
  for (int r = 0; r < 256; ++r) {
    if (r == 0) {
      videoGrab(1, 1, 0, 256);
      videoReadLine(1, 20, 319, line);
    } else {
      videoReadLine(0, 20, 319, line);
    }
    // convert leaves the row in the shared RowBuffer, so WriteRow has to follow before anything
    // else fills it.
    convert(line);
    WriteRow(182 + r, 0, 319);
    receivePoll();
  }
}

}  // namespace

VideoDigitiser& videoDigitiser() { return digitiser; }

void resetVideoDigitiser() { digitiser = VideoDigitiser{}; }

int videoGrab(int field, int format, int skipLines, int lineCount) {
  const platform::InterruptsOff interruptsOff;
  VideoDigitiser& v = digitiser;
  v.videoControl = static_cast<uint8_t>(0x10 | (format >= 1 ? 0x04 : 0) | (format >= 2 ? 0x02 : 0));
  control(v.videoControl);
  v.format = format;
  const int parity = field & 1;
  WaitBudget budget(kWaitBudget);
  // Waiting out a field of the wanted parity and then one of the other parity makes storing start
  // at a field's beginning, even when the call comes in the middle of a wanted field.
  bool ok = budget.waitWhileField(parity, true) && budget.waitWhileField(parity, false);
  for (int i = 0; ok && i < skipLines + 22; ++i) ok = budget.waitWhile(kSyncBit, true) && budget.waitWhile(kSyncBit, false);
  ok = ok && storeLines(budget, format, lineCount);
  // The control byte goes back on failure too, so storing does not stay switched on.
  control(v.videoControl);
  return ok ? 1 : 0;
}

void videoReadLine(int restart, int skipPixels, int pixels, uint8_t* buffer) {
  const VideoDigitiser& v = digitiser;
  // Bit 0x01 stays set while this line is read and is cleared by the write at the end; without a
  // restart, reading goes on where the last line stopped.
  if (restart) control(static_cast<uint8_t>(v.videoControl | 0x01));
  switch (v.format) {
    case 0:
      for (int i = 0; i < skipPixels / 2; ++i) dataWord(), dataByte();
      for (int i = 0; i < pixels + pixels / 2; ++i) buffer[i] = dataByte();
      for (int i = 0; i < (720 - pixels - skipPixels) / 2; ++i) dataWord(), dataByte();
      break;
    case 1:
      for (int i = 0; i < skipPixels; ++i) dataWord();
      for (int i = 0; i < pixels; ++i) {
        const uint16_t w = dataWord();
        buffer[2 * i] = static_cast<uint8_t>(w);
        buffer[2 * i + 1] = static_cast<uint8_t>(w >> 8);
      }
      // The rest of the line must be drained, since the next call reads on from here: with 20
      // skipped and 319 kept, 21 of the 360 words remain.
      for (int i = 0; i < 360 - pixels - skipPixels; ++i) dataWord();
      break;
    default:
      for (int i = 0; i < skipPixels; ++i) dataWord(), dataByte();
      for (int i = 0; i < pixels; ++i) {
        const uint16_t w = dataWord();
        buffer[2 * i] = static_cast<uint8_t>(w);
        buffer[2 * i + 1] = static_cast<uint8_t>(w >> 8);
      }
      for (int i = 0; i < pixels; ++i) buffer[2 * pixels + i] = dataByte();
      for (int i = 0; i < 180 - pixels - skipPixels; ++i) dataWord(), dataByte();
      break;
  }
  control(v.videoControl);
}

void videoGreyRow(const uint8_t* line) {
  uint8_t* row = RowBuffer().data();
  const int bpp = displayInfo().bytesPerPixel;
  for (int z = 0; z < 320; ++z) {
    const uint8_t v = line[2 * z];
    uint8_t* p = row + z * bpp;
    if (displayInfo().vesaMode == kVesaMode24Bit) {
      p[0] = p[1] = p[2] = v;
      if (bpp == 4) p[3] = 0;
    } else {
      const uint16_t w = greyWord(v);
      p[0] = static_cast<uint8_t>(w);
      p[1] = static_cast<uint8_t>(w >> 8);
    }
  }
}

void videoColourRow(const uint8_t* line) {
  int index = 0;
  for (int pair = 0; pair < 160; ++pair) {
    const uint8_t* g = line + 4 * pair;  // Y0, C1, Y1, C3
    // Y 100 with C1 100 and C3 140 gives red 100 + 155 - 128 = 127, green 92 and blue 87.
    const int blue = 255 - g[3], red = 255 - g[1], green = (g[1] + g[3]) >> 1;
    for (int y : {g[0], g[2]})
      index = RowPutRgb(index, ClampByte(y + red - 128), ClampByte(y + green - 128), ClampByte(y + blue - 128));
  }
}

void videoCapture() {
  textCursor() = {140, 160};
  DrawText("CAMERA      ", kMediumFont, 0);
  // Frame after frame until a key; between frames the station waits as it does for keys, so the
  // live view takes the time of the video and not all of a core.
  while (!keyWaiting()) {
    showFrame(videoGreyRow);
    if (!keyWaiting()) platform::idleWait();
  }
  // An extended key arrives as 0 and then its scan code; the second call takes the code so that it
  // is not left for the next reader.
  if (waitKey() == 0) waitKey();
  if (station().breakPressed) exitStation();
  showFrame(videoColourRow);
}

}  // namespace quelm
