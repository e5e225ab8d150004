// The station's main screen: title and command bars, gallery, the two picture windows with
// their labels, and the function-key bar with its lamps.
#pragma once

namespace quelm {

// 0: the whole screen from scratch; 1: only rows 0-181 and 438-479, keeping both windows.
void drawMainScreen(int refreshOnly);

// The mode field and the lamps of F-Run, VIS, fast save and the scope, from the settings in force.
void showStationSettings();

}  // namespace quelm
