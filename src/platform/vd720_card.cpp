/*
 * Runs the card purely from port accesses; nothing moves between them. Each status read advances a
 * counter from which line, field and sync are derived. When a read crosses into a new line during
 * a store, the line just ended is converted from the camera frame and appended to the stored
 * bytes, which data reads then hand out. Control writes start and stop the store, choose the
 * format and rewind the reading.
 */
#include "platform/vd720_card.h"

#include <algorithm>
#include <cstdio>

#include "platform/settings.h"

namespace quelm::platform {

namespace {

Vd720Card card;

// Opens the configured camera once; a failure is said on standard error and leaves no camera.
bool hasCamera() {
  if (!card.cameraTried) {
    card.cameraTried = true;
    std::string error;
    card.camera = openConfiguredCamera(platformSettings(), error);
    if (!error.empty()) std::fprintf(stderr, "quelm: VD-720: %s\n", error.c_str());
  }
  return card.camera != nullptr;
}

uint64_t currentLine() { return card.statusReads / kVideoReadsPerLine; }

// Bit 0x02 decides before 0x04, so 0x02 and 0x06 both give format 2.
int formatOf(uint8_t control) { return control & 0x02 ? 2 : control & 0x04 ? 1 : 0; }

struct YC {
  uint8_t y, c1, c3;
};

uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The picture at (x, row) of a width-pixel line, row within the active lines.
YC sample(int x, int width, int row) {
  const CameraFrame& f = card.frame;
  // Without a frame the picture is black: luminance 0, and 127 for no colour difference.
  if (f.width <= 0 || f.height <= 0) return {0, 127, 127};
  // Nearest pixel by truncation, which stays inside the frame: x = 719 of 720 in a 640-pixel frame
  // gives 639.
  const std::size_t sx = std::size_t(x) * f.width / width, sy = std::size_t(row) * f.height / kVideoActiveLines;
  const uint8_t* p = &f.rgb[(sy * f.width + sx) * 3];
  const int y = (p[0] + 2 * p[1] + p[2]) / 4;
  // Pure red (255, 0, 0) has y = 63, so C1 is 127 - 192, clamped to 0, and C3 is 127 + 63 = 190.
  return {static_cast<uint8_t>(y), clampByte(127 - (p[0] - y)), clampByte(127 - (p[2] - y))};
}

void storeLine(uint64_t line) {
  const int inField = static_cast<int>(line % kVideoLinesPerField);
  const int row = inField - kVideoFirstActiveLine;
  const bool active = row >= 0 && row < kVideoActiveLines;
  auto at = [&](int x, int width) { return active ? sample(x, width, row) : YC{0, 127, 127}; };
  std::vector<uint8_t>& out = card.stored;
  // A line adds 720 bytes in format 1, 540 in format 2 and 1,080 in format 0, with no mark between
  // lines.
  switch (formatOf(card.control)) {
    case 1:
      for (int x = 0; x < 360; ++x) {
        const YC p = at(x, 360);
        out.push_back(p.y);
        out.push_back(x % 2 == 0 ? p.c1 : p.c3);
      }
      break;
    case 2:
      for (int x = 0; x < 180; ++x) {
        const YC p = at(x, 180);
        out.insert(out.end(), {p.y, p.c1, p.c3});
      }
      break;
    default:
      for (int x = 0; x < 720; x += 2) {
        const YC a = at(x, 720), b = at(x + 1, 720);
        out.insert(out.end(), {a.y, b.y, (x / 2) % 2 == 0 ? a.c1 : a.c3});
      }
      break;
  }
}

uint8_t readStatus() {
  const uint64_t before = currentLine();
  ++card.statusReads;
  const uint64_t line = currentLine();
  // Lines are stored whole as they end, so a store switched on in mid-line still keeps all of that
  // line.
  if (line != before && card.storing) storeLine(before);
  const uint64_t within = card.statusReads % kVideoReadsPerLine;
  const uint8_t field = static_cast<uint8_t>((line / kVideoLinesPerField) & 1);
  return static_cast<uint8_t>(0xFC | field | (within < kVideoSyncReads ? 0x02 : 0));
}

void writeControl(uint8_t value) {
  const bool storing = (value & 0x08) && !(value & 0x10);
  if (storing && !card.storing && currentLine() > card.storeEndLine + 1) {
    card.stored.clear();
    std::string error;
    if (!card.camera->nextFrame(card.frame, error)) {
      std::fprintf(stderr, "quelm: VD-720: %s\n", error.c_str());
      // An empty frame makes the lines of this store black instead of repeating the previous
      // picture.
      card.frame = CameraFrame{};
    }
  }
  if (!storing && card.storing) card.storeEndLine = currentLine();
  card.storing = storing;
  card.control = value;
  if (value & 0x01) card.readPosition = 0;
}

}  // namespace

Vd720Card& vd720Card() { return card; }

void resetVd720Card() { card = Vd720Card{}; }

uint8_t vd720In(uint16_t port) {
  if (!hasCamera()) {
    if (port == kVd720Control) ++card.statusReads;
    return 0xFF;
  }
  if (port == kVd720Control) return readStatus();
  if (port != kVd720Data || card.readPosition >= card.stored.size()) return 0xFF;
  return card.stored[card.readPosition++];
}

uint16_t vd720InWord(uint16_t port) {
  // Read in its own statement, because each data read moves the position and the low byte must
  // come first.
  const uint8_t low = vd720In(port);
  return static_cast<uint16_t>(low | (vd720In(port) << 8));
}

void vd720Out(uint16_t port, uint8_t value) {
  // The camera check must come first: writeControl uses the camera without testing it.
  if (port == kVd720Control && hasCamera()) writeControl(value);
}

}  // namespace quelm::platform
