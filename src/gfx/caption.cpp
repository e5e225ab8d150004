/*
 * Parses a caption template and draws it line by line with DrawBigChar. Each field is found from
 * the end of the one before, and both fields of a line are checked against the length before that
 * line is drawn.
 */
#include "gfx/caption.h"

#include <algorithm>

#include "gfx/big_text.h"
#include "gfx/gfx_state.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

constexpr int kFirstLineRow = 195;
constexpr int kColourFieldLength = 7;
constexpr int kCallsignCell = 5;
constexpr int kCallsignLength = 9;

void setColours(const char* field) {
  BigTextColours& c = gfxState().bigColours;
  c.fgR = colourLevel(field[0]);
  c.fgG = colourLevel(field[1]);
  c.fgB = colourLevel(field[2]);
  c.bgR = colourLevel(field[4]);
  c.bgG = colourLevel(field[5]);
  // A level of 0 means no fill. Code "0" gives 2, so it still fills the cell.
  c.bgB = field[6] == '_' ? 0 : colourLevel(field[6]);
}

}  // namespace

int FindChar(char code, int from, const char* buffer, int length) {
  if (!buffer) return -1;
  for (int i = std::max(from, 0); i < length; ++i)
    if (buffer[i] == code) return i;
  return -1;
}

int RenderCaption(const char* buffer, int length) {
  const int open = FindChar('#', 0, buffer, length);
  if (open < 0 || open + 1 >= length) return -1;
  const bool doubleSize = buffer[open + 1] == 'B' || buffer[open + 1] == 'b';
  // Both layouts cover the same 240 rows: 4 lines of 60 or 8 of 30.
  const int lines = doubleSize ? 4 : 8;
  const int cells = doubleSize ? 8 : 16;
  const int lineHeight = doubleSize ? 60 : 30;
  int from = open + 2;
  for (int i = 0; i < lines; ++i) {
    const int colour = FindChar('#', from, buffer, length);
    if (colour < 0 || colour + kColourFieldLength >= length) return -1;
    const int text = FindChar('#', colour + 1 + kColourFieldLength, buffer, length);
    if (text < 0 || text + cells >= length) return -1;
    setColours(buffer + colour + 1);
    gfxState().cursor = {0, kFirstLineRow + i * lineHeight};
    for (int j = 0; j < cells; ++j) {
      const int position = j == cells - 1 ? kLineLast : j == 0 ? kLineFirst : kLineInside;
      DrawBigChar(static_cast<uint8_t>(buffer[text + 1 + j]), doubleSize ? kBigDouble : kBigNormal, position);
    }
    // Skips the text by its fixed length, so a "#" among the characters is drawn and not taken for
    // the next field.
    from = text + 1 + cells;
  }
  return lines;
}

int LoadCaptionFile(const std::string& path) {
  const auto data = platform::readFileStart(path, kCaptionFileBytes);
  // Unlike the -1 of a template that is incomplete.
  if (!data) return 0;
  return RenderCaption(reinterpret_cast<const char*>(data->data()), static_cast<int>(data->size()));
}

std::string TestCardCaptionTemplate(const char* callsign) {
  std::string text = "#SMALL #990,009#________________;";
  // The search from 8 passes the colour field's "#" at 7 and finds the one at 15, so the cells
  // start at 16 and the callsign at 21. RenderCaption draws this one line and then returns -1, as
  // no second line follows.
  const std::size_t firstCell = text.find('#', 8) + 1;
  for (int i = 0; callsign && i < kCallsignLength && callsign[i]; ++i)
    text[firstCell + kCallsignCell + i] = callsign[i];
  return text;
}

}  // namespace quelm
