// The mode selection window: the drop-down list under the "Mode " button from which the
// operator picks the current mode.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr int kListedModes = 24;  // modes 0 to 23; the SC-1 colour modes are never listed
inline constexpr int kModeListLines = 6;

struct ModeSelection {
  uint16_t modeCursor = 0;  // the mode under the cursor bar
  uint8_t modeListTop = 0;  // the mode on the first list line
};

ModeSelection& modeSelection();
void resetModeSelection();

// Opens the window, runs its key loop and closes it; the chosen mode is left in currentMode.
// Keys that belong to another screen are pushed back for the main loop.
void modeSelectionWindow();

}  // namespace quelm
