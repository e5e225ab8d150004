// The station's main screen: title and command bars, gallery, the two picture windows with
// their labels, and the function-key bar with its lamps.
#pragma once

namespace quelm {

// 0: the whole screen from scratch; 1: only rows 0-181 and 438-479, keeping both windows.
void drawMainScreen(int refreshOnly);

// The mode field and the lamps of F-Run, VIS, fast save and the scope, from the settings in force.
void showStationSettings();

// Command button i (0 Mode ... 6 Tx, 7 Hld, 8 RX) drawn pressed (sunken) or released; its lamp
// stays as it is.
void drawCommandButton(int index, bool pressed);

// Writes the command label of function-key button i (0 for F1).
void drawFunctionKeyLabel(int index, const char* label);

// While receiving F1 and F2 read "H-res" and "V-res" and carry the receiver's lamps 6 and 7;
// otherwise "/osc/" and "Confg" without those lamps.
void showReceiveKeyLabels(bool receiving);

}  // namespace quelm
