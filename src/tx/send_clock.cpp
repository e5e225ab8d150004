/*
 * Scales the nominal counter rate by the station's send correction: +100 ppm gives 1.0001 times
 * the counts per millisecond.
 */
#include "tx/send_clock.h"

#include "modes/mode_clock.h"
#include "platform/settings.h"
#include "platform/virtual_counter.h"

namespace quelm {

double sendClockPpm(int mode) {
  return modeClockCorrectionPpm(mode, ClockDirection::Send, stationClock(platform::platformSettings()));
}

double sendCountsPerMs(int mode) { return platform::kCountsPerSecond * (1 + sendClockPpm(mode) * 1e-6) / 1000; }

}  // namespace quelm
