// The main screen's controls that every room draws on: the nine command buttons with the lamps
// of Tx, Hld and RX, and the function-key bar with its labels.
#pragma once

#include <cstdint>

#include "controls/command_bar.h"
#include "gfx/draw.h"
#include "gfx/widgets.h"

namespace quelm {

// Command buttons and their lamps.
inline constexpr int kLampTx = 0, kLampHold = 1;
inline constexpr int kButtonTx = 6, kButtonHold = 7, kButtonRx = 8;
inline constexpr Rgb kTxOff{80, 32, 32};
inline constexpr Rgb kHoldOff{64, 32, 32};

// A label box of the main screen at (x, y), w x h, in the given style, border and colour, with
// its text at (dx, dy) inside.
LabelBox mainScreenBox(int x, int y, int w, int h, uint8_t style, uint8_t border, int dx, int dy, const char* text,
                       int colour = 0);

// Command button i (0 Mode ... 6 Tx, 7 Hld, 8 RX) drawn pressed (sunken) or released; its lamp
// stays as it is.
void drawCommandButton(int index, bool pressed);
// Function-key button i (0 for F1) in a style, with a caption (null: the frame only).
LabelBox functionKeyBox(int i, uint8_t style, const char* caption);
// Its frame drawn pressed or released, its label and lamp left as they are.
void pressFunctionKey(int i);
void releaseFunctionKey(int i);
// The ten function-key buttons with their names and labels.
void drawFunctionKeyBar();
// Writes the command label of function-key button i (0 for F1).
void drawFunctionKeyLabel(int index, const char* label);
// While receiving F1 and F2 read "H-res" and "V-res" and carry the receiver's lamps 6 and 7;
// otherwise "/osc/" and "Confg" without those lamps.
void showReceiveKeyLabels(bool receiving);

}  // namespace quelm
