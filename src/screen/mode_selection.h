// The mode selection window: the drop-down list under the "Mode " button from which the
// operator picks the current mode.
#pragma once

#include <cstdint>

namespace quelm {

// Modes 0 to 23 are listed (the SC-1 colour modes never), then the further modes the setting
// knows.
inline constexpr int kListedStationModes = 24;
inline constexpr int kModeListLines = 6;

struct ModeSelection {
  uint16_t modeCursor = 0;  // the place in the list under the cursor bar (the mode, for 0 to 23)
  uint8_t modeListTop = 0;  // the place in the list on the first list line
};

// How many modes the list holds, and the mode at place k.
int listedModeCount();
int listedMode(int k);

ModeSelection& modeSelection();
void resetModeSelection();

// Opens the window, runs its key loop and closes it; the chosen mode is left in currentMode.
// Keys that belong to another screen are pushed back for the main loop.
void modeSelectionWindow();

}  // namespace quelm
