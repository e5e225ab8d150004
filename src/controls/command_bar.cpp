/*
 * Builds the boxes of the main screen's two button rows and draws them, each at a fixed pitch from
 * x = 5. Geometry comes from mainScreenBox(), which fills a LabelBox for DrawLabelBox(). Frames
 * and labels are drawn by separate functions, so a press, a release or a change of label can
 * redraw its own part alone.
 */
#include "controls/command_bar.h"

#include "gfx/text.h"

namespace quelm {

namespace {

constexpr const char* kFunctionKeyLabels[10] = {"/osc/", "Confg", "F-Run", " VIS ", "FSave", "TX<RX", "TX>RX", "Zoom+", "Scope", "Help "};
constexpr const char* kFunctionKeyNames[10] = {"F1 ", "F2 ", "F3 ", "F4 ", "F5 ", "F6 ", "F7 ", "F8 ", "F9 ", "F10"};

void drawFunctionKeyButton(int i) {
  // Buttons repeat every 63 pixels: F1 starts at 5, F2 at 68 and F10 at 572. The pitch must match
  // functionKeyBox() and drawFunctionKeyLabel(), or frames and labels drift apart.
  DrawLabelBox(mainScreenBox(5 + 63 * i, 441, 62, 35, 1, 2, 8, 19, kFunctionKeyNames[i]));
  drawFunctionKeyLabel(i, kFunctionKeyLabels[i]);
}

}  // namespace

LabelBox mainScreenBox(int x, int y, int w, int h, uint8_t style, uint8_t border, int dx, int dy, const char* text,
                       int colour) {
  LabelBox b;
  b.x = static_cast<int16_t>(x);
  b.y = static_cast<int16_t>(y);
  b.width = static_cast<int16_t>(w);
  b.height = static_cast<int16_t>(h);
  b.style = style;
  b.border = border;
  b.colourIndex = static_cast<uint16_t>(colour);
  // The text offsets narrow to eight bits, so dx and dy must lie in 0 to 255; a negative one would
  // wrap.
  b.textDx = static_cast<uint8_t>(dx);
  b.textDy = static_cast<uint8_t>(dy);
  b.text = text;
  return b;
}

// Pressing and releasing redraw the frame only, as the function-key buttons do, so the caption
// and the button's lamp stay as they are.
void drawCommandButton(int index, bool pressed) {
  DrawLabelBox(mainScreenBox(5 + 70 * index, 31, 68, 22, pressed ? 3 : 4, 2, 0, 0, nullptr));
}

LabelBox functionKeyBox(int i, uint8_t style, const char* caption) {
  return mainScreenBox(5 + 63 * i, 441, 62, 35, style, 2, 8, 3, caption, 1);
}

void pressFunctionKey(int i) { DrawLabelBox(functionKeyBox(i, 3, nullptr)); }

void releaseFunctionKey(int i) { DrawLabelBox(functionKeyBox(i, 4, nullptr)); }

void drawFunctionKeyBar() {
  for (int i = 0; i < 10; ++i) drawFunctionKeyButton(i);
}

void drawFunctionKeyLabel(int i, const char* label) {
  // The label starts 8 right and 3 below the button's corner (5 + 63 * i, 441), the same offset
  // functionKeyBox() gives its caption.
  textCursor() = {13 + 63 * i, 444};
  DrawText(label, kMediumFont, 0);
  DrawHLine(9 + 63 * i, 62 + 63 * i, 458, 40, 40, 80);
}

void showReceiveKeyLabels(bool receiving) {
  // Leaving reception takes the labels from the table the bar was drawn with, so no earlier label
  // has to be remembered.
  drawFunctionKeyLabel(0, receiving ? "H-res" : kFunctionKeyLabels[0]);
  drawFunctionKeyLabel(1, receiving ? "V-res" : kFunctionKeyLabels[1]);
  for (int l : {6, 7}) {
    if (receiving) DrawIndicator(l, kLampDim);
    else FillIndicator(l, 80, 80, 140);
  }
}

}  // namespace quelm
