// The waterfall in the scope's area (on_air = standard): the receive input's spectrum from
// 1000 to 2500 Hz, newest row on top, with marks at 1200 (sync), 1500 (black) and 2300 Hz
// (white) and at where the receiver measures the sync tone, so the radio can be tuned by eye.
#pragma once

namespace quelm {

inline constexpr double kWaterfallLowHz = 1000;
inline constexpr double kWaterfallHighHz = 2500;

// Draws the empty waterfall with its scale and starts taking the spectrum.
void drawWaterfallFrame();
// Draws the rows that are due; nothing when none is.
void updateWaterfall();
// Stops taking the spectrum.
void stopWaterfall();

}  // namespace quelm
