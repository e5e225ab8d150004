#include "store/shift_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/key_input.h"
#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/picture_block.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/saved_areas.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "platform/keyboard.h"
#include "store/half_size.h"

namespace quelm {

namespace {

const char kShiftHelp[6][15] = {
    " Shift window ", "Cursor up/down", " Cursor <-/-> ", " Page up/down ", "  Home / End  ", " Copy:  Retrun",
};

constexpr int kCopiedColumns = 159;
constexpr int kCopiedRows = 128;
constexpr uint8_t kF10 = 0x44;

struct Frame {
  int x0, y0, x1, y1;
};

void openHelp(int x, int y) { OpenTextWindow(&kShiftHelp[0][0], x, y, 6); }

// Saves what lies under the frame and draws it; false when the pixels could not be saved.
bool showFrame(const Frame& f) {
  if (SaveOutline(f.x0, f.y0, f.x1, f.y1) != 0) return false;
  DrawRectOutline(f.x0, f.y0, f.x1, f.y1, 255, 80, 0);
  return true;
}

// One movement key. Frames are 160 x 129 pixels and move in steps of 2 inside the target
// window (rows 182-438 with the frame's bottom line, columns wx to wx + 318); the left edge
// never passes column wx, also after End has put it on an odd column.
void moveFrame(Frame& f, int wx, uint8_t scan) {
  switch (scan) {
    case platform::scan::kUp:
      if (f.y0 > 182) f.y0 -= 2, f.y1 -= 2;
      break;
    case platform::scan::kDown:
      if (f.y1 <= 436) f.y0 += 2, f.y1 += 2;
      break;
    case platform::scan::kPgUp: f.y0 = 182, f.y1 = 310; break;
    case platform::scan::kPgDn: f.y0 = 310, f.y1 = 438; break;
    case platform::scan::kLeft:
      if (f.x0 > wx) {
        const int step = std::min(2, f.x0 - wx);
        f.x0 -= step, f.x1 -= step;
      }
      break;
    case platform::scan::kRight:
      if (f.x1 < wx + 317) f.x0 += 2, f.x1 += 2;
      break;
    case platform::scan::kHome: f.x0 = wx, f.x1 = wx + 159; break;
    case platform::scan::kEnd: f.x0 = wx + 159, f.x1 = wx + 318; break;
    default: break;
  }
}

// Lets the operator place the frame; true when Return asked for the copy. The frame and the
// help window are gone again when this returns.
bool placeFrame(Frame& f, int wx) {
  if (!showFrame(f)) return false;
  openHelp(f.x0 + 20, 265);
  bool helpOpen = true;
  bool copy = false;
  for (;;) {
    const uint8_t key = waitKey();
    if (key == kKeyEscape || key == kKeyReturn) {
      copy = key == kKeyReturn;
      break;
    }
    const uint8_t scan = key == 0 ? waitKey() : 0;
    RestoreOutline();
    if (helpOpen) CloseTextWindow();
    helpOpen = key == '?' || (key == 0 && scan == kF10);
    if (helpOpen) openHelp(f.x0 + 20, f.y0 + 19);
    else if (key == 0) moveFrame(f, wx, scan);
    if (!showFrame(f)) break;
  }
  RestoreOutline();
  if (helpOpen) CloseTextWindow();
  return copy;
}

// The 128 rows a block gives the copy (0, 2, ... 254), taken at once; false when a move fails.
bool holdBlockRows(XmsHandle block, std::vector<uint8_t>& rows) {
  const int b = displayInfo().bytesPerPixel;
  const uint32_t rowBytes = pictureRowBytes(b);
  rows.resize(std::size_t{rowBytes} * kCopiedRows);
  for (int i = 0; i < kCopiedRows; ++i)
    if (XmsFetch(rows.data() + std::size_t{rowBytes} * i, block, pictureRowOffset(2 * i, b), rowBytes) != 0)
      return false;
  return true;
}

// Source row 2 x i into RowBuffer; false when the copy must end (the error has been shown).
bool fetchRow(int source, bool toRx, platform::DosFile* file, const std::vector<uint8_t>& held, int i) {
  const std::size_t b = displayInfo().bytesPerPixel;
  switch (source) {
    case kShiftFromOtherWindow:
      ReadRow(pictureScreenRow(2 * i), toRx ? kTxWindowX : kRxWindowX, kWindowWidth);
      return true;
    case kShiftFromIconFile: {
      const std::size_t bytes = kWindowWidth * b;
      if (file->read(RowBuffer().data(), bytes) < bytes || !file->skip(bytes)) {
        ShowErrorWindow("Error while reading the file(2)", 100, 56);
        return false;
      }
      return true;
    }
    default: {
      const std::size_t bytes = pictureRowBytes(static_cast<int>(b));
      std::memcpy(RowBuffer().data(), held.data() + bytes * i, bytes);
      return true;
    }
  }
}

}  // namespace

void ShiftWindowCopy(int source, bool toRx, platform::DosFile* file, XmsHandle block) {
  if (source < kShiftFromOtherWindow || source > kShiftFromBlock || (source == kShiftFromIconFile && !file)) return;
  std::vector<uint8_t> held;
  if (source == kShiftFromBlock && !holdBlockRows(block, held)) return;
  const int wx = toRx ? kRxWindowX : kTxWindowX;
  Frame f{wx + 80, 246, wx + 239, 374};
  if (!placeFrame(f, wx)) return;
  const DisplayInfo& d = displayInfo();
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  for (int i = 0; i < kCopiedRows; ++i) {
    if (!fetchRow(source, toRx, file, held, i)) return;
    halveRow(RowBuffer().data(), kCopiedColumns, format);
    WriteRow(f.y0 + i, f.x0, kCopiedColumns);
    receivePoll();
  }
}

}  // namespace quelm
