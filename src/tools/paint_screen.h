// The paint screen: a panel under the "Paint" button with the paint colour; a yellow arrow
// follows the mouse over the TX window, the left button paints a small brush mark there and the
// right button closes the screen.
#pragma once

#include <array>

namespace quelm {

// What the paint screen keeps for the whole run (not stored in the configuration).
struct PaintScreenState {
  std::array<char, 3> paintColourDigits{'9', '9', '9'};  // red, green, blue, "0"-"9"
  int paintComponent = 0;                                // the digit Up and Down change, 0-2
};

const PaintScreenState& paintScreenState();
void resetPaintScreen();

// Runs the screen until it closes; called by the main key loop for "P".
void OpenPaintScreen();

}  // namespace quelm
