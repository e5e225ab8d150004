/*
 * Draws labels, lamps, the receive marker and text windows, and runs the dialogs that wait for a
 * key. Window text is one block of lines of equal length, each ended by a zero; the first line
 * sets the stride and serves as title. OpenTextWindow saves the screen beneath and keeps the
 * handle in the shared widget state for CloseTextWindow, so only one text window can be open at a
 * time and each open needs its close.
 */
#include "gfx/widgets.h"

#include <cstring>
#include <string>

#include "core/key_input.h"
#include "gfx/pixel_access.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"

namespace quelm {

namespace {

constexpr Rgb kBevelLight{120, 120, 180};
constexpr Rgb kBevelDark{40, 40, 80};
constexpr Rgb kButtonFace{80, 80, 140};

WidgetState state;

int strideOf(const char* lines) { return static_cast<int>(std::strlen(lines)) + 1; }

int ruleCount(const char* lines, int count) {
  const int stride = strideOf(lines);
  int rules = 0;
  for (int i = 0; i < count; ++i) rules += lines[i * stride] == '-';
  return rules;
}

FrameRecord cellFrame(int x, int y, int cellWidth, int row, int column, uint8_t style) {
  FrameRecord f;
  f.x = static_cast<int16_t>(x + 12 + column * cellWidth);
  f.y = static_cast<int16_t>(y + 23 + row * 12);
  f.width = static_cast<int16_t>(cellWidth);
  f.height = 13;
  f.style = style;
  f.border = 1;
  return f;
}

}  // namespace

const IndicatorPosition IndicatorTable[kLampCount] = {
    {470, 39, 0}, {540, 39, 0}, {610, 39, 0}, {171, 464, 0}, {234, 464, 0},
    {297, 464, 0}, {45, 464, 0}, {108, 464, 0}, {486, 464, 0}, {547, 464, 0},
};

WidgetState& widgetState() { return state; }

void resetWidgets() { state = WidgetState{}; }

void DrawLabelBox(const LabelBox& box) {
  const int x1 = box.x + box.width - 1, y1 = box.y + box.height - 1;
  const int style = box.style & 0x7F;
  // Styles 2 and 3 swap the bevel colours of 1 and 4; only style 1 also gets a filled face.
  if (style == 1 || style == 4) DrawBevelLines(box.x, box.y, x1, y1, box.border, kBevelLight, kBevelDark);
  else if (style == 2 || style == 3) DrawBevelLines(box.x, box.y, x1, y1, box.border, kBevelDark, kBevelLight);
  if (style == 1)
    FillRect(box.x + box.border, box.y + box.border, x1 - box.border, y1 - box.border, kButtonFace.r,
             kButtonFace.g, kButtonFace.b);
  textCursor() = {box.x + box.textDx, box.y + box.textDy};
  DrawText(box.text, kMediumFont, box.colourIndex);
  if (box.style & kUnderlineFirst) {
    const TextColourPair& c = TextColourTable[box.colourIndex & 7];
    // Nine columns wide like a medium character, on the last of its 14 glyph rows.
    DrawHLine(box.x + box.textDx, box.x + box.textDx + 8, box.y + box.textDy + 13, c.fgR, c.fgG, c.fgB);
  }
}

void DrawIndicator(int lamp, uint8_t r, uint8_t g, uint8_t b) {
  const int x = IndicatorTable[lamp].x, y = IndicatorTable[lamp].y;
  DrawHLine(x, x + 10, y, kBevelDark.r, kBevelDark.g, kBevelDark.b);
  DrawVLine(x, y, y + 6, kBevelDark.r, kBevelDark.g, kBevelDark.b);
  DrawVLine(x + 10, y, y + 6, kBevelLight.r, kBevelLight.g, kBevelLight.b);
  DrawHLine(x, x + 10, y + 6, kBevelLight.r, kBevelLight.g, kBevelLight.b);
  FillRect(x + 1, y + 1, x + 9, y + 5, r, g, b);
}

void FillIndicator(int lamp, uint8_t r, uint8_t g, uint8_t b) {
  const int x = IndicatorTable[lamp].x, y = IndicatorTable[lamp].y;
  FillRect(x, y, x + 10, y + 6, r, g, b);
}

void DrawRxMarker(int row) {
  RxMarker& m = state.rxMarker;
  if (row == m.row) return;
  const int o = m.originRow;
  // The old mark goes first, since the two can overlap. From row 10 to 11, counted from o, this
  // clears 9 to 11 and the new mark takes 10 to 12, two columns wide only at 11.
  FillRect(319, o + m.row - 1, 320, o + m.row + 1, 64, 64, 64);
  PutPixel(319, o + row - 1, 0, 255, 0);
  DrawHLine(319, 320, o + row, 0, 255, 0);
  PutPixel(319, o + row + 1, 0, 255, 0);
  m.row = row;
}

int TextWindowWidth(const char* lines) { return strideOf(lines) * 7 + 12; }

// A line takes 12 rows and a rule only 5, hence 7 less. Three lines without rules give 54, with
// one rule 47.
int TextWindowHeight(const char* lines, int count) { return count * 12 - ruleCount(lines, count) * 7 + 18; }

void OpenTextWindow(const char* lines, int x, int y, int count) {
  const int stride = strideOf(lines);
  const int w = TextWindowWidth(lines), h = TextWindowHeight(lines, count);
  state.openWindowHandle = SaveScreenRect(x, y, x + w, y + h);
  FillRect(x, y, x + w, y + h, 128, 128, 128);
  DrawBevelFrame({static_cast<int16_t>(x + 2), static_cast<int16_t>(y + 2), static_cast<int16_t>(w - 3),
                  static_cast<int16_t>(h - 3), kFrameSunken, 2});
  LabelBox title;
  title.x = static_cast<int16_t>(x + 2);
  title.y = static_cast<int16_t>(y + 2);
  title.width = static_cast<int16_t>(w - 3);
  title.height = 19;
  title.style = 1;
  title.border = 1;
  DrawLabelBox(title);
  textCursor() = {x + 10, y + 8};
  DrawText(lines, kSmallFont, 0);
  int row = y + 8 + 18;
  for (int i = 1; i < count; ++i) {
    const char* line = lines + i * stride;
    if (line[0] == '-') {
      DrawHLine(x + 4, x + w - 4, row, 64, 64, 64);
      row += 5;
    } else {
      textCursor() = {x + 10, row};
      DrawText(line, kSmallFont, 3);
      row += 12;
    }
  }
}

void CloseTextWindow() { RestoreScreenRect(state.openWindowHandle); }

int ChoiceDialog(const char* lines, int x, int y, int count, int columns, int rows) {
  OpenTextWindow(lines, x, y, count);
  // 27 characters and 3 columns give (189 - 4) / 3 = 61 pixels; columns must not be 0.
  const int cellWidth = ((strideOf(lines) - 1) * 7 - 4) / columns;
  int row = 0, column = 0;
  DrawBevelFrame(cellFrame(x, y, cellWidth, row, column, kFrameSunken));
  int result = -1;
  for (;;) {
    const uint8_t key = waitDialogKey();
    if (key == kKeyEscape) break;
    if (key == kKeyReturn) {
      // Row 1, column 2 gives 258.
      result = row * 256 + column;
      break;
    }
    // A 0 announces an extended key, whose scan code comes next: 80 down, 72 up, 75 left, 77
    // right. Other keys are ignored.
    if (key != 0) continue;
    int newRow = row, newColumn = column;
    switch (waitDialogKey()) {
      case 80: newRow = row + 1 < rows ? row + 1 : row; break;
      case 72: newRow = row > 0 ? row - 1 : row; break;
      case 75: newColumn = column > 0 ? column - 1 : column; break;
      case 77: newColumn = column + 1 < columns ? column + 1 : column; break;
      default: break;
    }
    if (newRow == row && newColumn == column) continue;
    // Erased before the new frame is drawn, so that a border row shared by both ends up with the
    // new one.
    DrawBevelFrame(cellFrame(x, y, cellWidth, row, column, kFrameErase));
    row = newRow;
    column = newColumn;
    DrawBevelFrame(cellFrame(x, y, cellWidth, row, column, kFrameSunken));
  }
  CloseTextWindow();
  return result;
}

std::string ErrorWindowLines(const char* message) {
  const int n = static_cast<int>(std::strlen(message));
  // At least 28, for the 27-character prompt and its zero. A message of 40 gives 41, with the
  // title at column 14 and the prompt at 6; a message of 9 is itself centred, at column 9.
  const int stride = n + 1 > 28 ? n + 1 : 28;
  std::string lines(static_cast<std::size_t>(3 * stride), ' ');
  auto put = [&](int line, int column, const char* text, int length) {
    lines.replace(static_cast<std::size_t>(line * stride + column), static_cast<std::size_t>(length), text,
                  static_cast<std::size_t>(length));
  };
  if (stride > 28) {
    put(0, (n - 12) / 2, "ERROR WINDOW", 12);
    put(1, 0, message, n);
    put(2, (n - 27) / 2, "Press any key to continue..", 27);
  } else {
    put(0, 8, "ERROR WINDOW", 12);
    put(1, (27 - n) / 2, message, n);
    put(2, 0, "Press any key to continue..", 27);
  }
  for (int line = 1; line <= 3; ++line) lines[static_cast<std::size_t>(line * stride - 1)] = '\0';
  return lines;
}

void ShowErrorWindow(const char* message, int x, int y) {
  const std::string lines = ErrorWindowLines(message);
  OpenTextWindow(lines.data(), x, y, 3);
  // An extended key gives a 0 and then its code; both are taken so that the second does not answer
  // a later dialog.
  if (waitDialogKey() == 0) waitDialogKey();
  CloseTextWindow();
}

void ShowDiskErrorWindow(const char* message) {
  std::string lines = "        DISK - ERROR       ";
  lines.push_back('\0');
  std::string body(message);
  // Padded or cut to 27, because this line must match the stride set by the title above.
  body.resize(27, ' ');
  lines += body;
  lines.push_back('\0');
  lines += "Press any key to continue..";
  lines.push_back('\0');
  OpenTextWindow(lines.data(), 100, 56, 3);
  if (waitDialogKey() == 0) waitDialogKey();
  CloseTextWindow();
}

}  // namespace quelm
