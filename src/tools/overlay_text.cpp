/*
 * Holds the editor's text in one shared array and builds caption templates from it.
 */
#include "tools/overlay_text.h"

#include <cstring>

namespace quelm {

namespace {

OverlayText text;

constexpr std::size_t kHeadBytes = 6;
constexpr std::size_t kLineBytes = 26;

}  // namespace

OverlayText& overlayText() { return text; }

void fillOverlayTextWithSpaces() {
  for (auto& row : text) row.fill(' ');
}

void resetOverlayText() { text = OverlayText{}; }

std::string overlayTemplate(const char* colours, int rows, int columns, bool doubleSize) {
  // Starts as all spaces, so rows and cells not asked for stay blank and the length does not
  // depend on them.
  std::string buffer(kHeadBytes + kOverlayRows * kLineBytes, ' ');
  buffer[0] = '#';
  buffer[1] = doubleSize ? 'B' : 'S';
  for (int r = 0; r < rows; ++r) {
    char* line = buffer.data() + kHeadBytes + r * kLineBytes;
    line[0] = '#';
    // Colours 123456 give #123-456# in bytes 0 to 8; sixteen cells then fill bytes 9 to 24, and
    // byte 25 stays a space.
    std::memcpy(line + 1, colours, 3);
    line[4] = '-';
    std::memcpy(line + 5, colours + 3, 3);
    line[8] = '#';
    std::memcpy(line + 9, text[static_cast<std::size_t>(r)].data(), static_cast<std::size_t>(columns));
  }
  return buffer;
}

}  // namespace quelm
