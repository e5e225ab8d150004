// The fill screen: a panel under the "Fill " button with a sample of each of the six test cards;
// the arrow keys choose a card (and set the gradient card's colours), Return draws it into the
// TX window.
#pragma once

namespace quelm {

// What the fill screen keeps for the whole run.
struct FillScreenState {
  int selectedCard = 0;       // 0-5
  int selectedComponent = 0;  // the gradient card's red, green or blue setting, 0-2
};

const FillScreenState& fillScreenState();
void resetFillScreen();

// Runs the screen until it closes; called by the main key loop for "F".
void OpenFillScreen();

}  // namespace quelm
