// The clock correction of each mode: how audio time maps to timer counts while the mode is sent
// or received, counts = seconds x 2,386,360 x (1 + ppm / 1,000,000).
//
// On its own (per-mode) clock, a mode with a published line period gets the correction at
// which its default table's line lasts exactly that long; the common correction moves every mode
// by as much as it departs from its default. Modes without a published timing, and every mode
// when the clock is common, take the common correction itself. The clock calibration edits the
// working table, so it acts on top of either.
#pragma once

#include "platform/settings.h"

namespace quelm {

enum class ClockDirection { Send, Receive };

struct StationClock {
  double commonPpm = platform::kDefaultClockCorrectionPpm;
  bool perMode = true;
};

// The clock the platform settings choose: clock_correction_ppm, per mode with on_air standard.
StationClock stationClock(const platform::PlatformSettings& settings);

double modeClockCorrectionPpm(int m, ClockDirection direction, const StationClock& clock);

}  // namespace quelm
