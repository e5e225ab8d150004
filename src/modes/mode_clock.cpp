/*
 * Works out the clock correction for sending or receiving a mode, in parts per million.
 */
#include "modes/mode_clock.h"

#include "modes/mode_line_periods.h"
#include "platform/virtual_counter.h"

namespace quelm {

StationClock stationClock(const platform::PlatformSettings& settings) {
  return {settings.clockCorrectionPpm, platform::onAirStandard(settings)};
}

double modeClockCorrectionPpm(int m, ClockDirection direction, const StationClock& clock) {
  const ModeLinePeriod& p = modeLinePeriod(m);
  if (!clock.perMode || p.publishedMs == 0) return clock.commonPpm;
  const double counts = direction == ClockDirection::Send ? p.sentCounts : p.receivedCounts;
  // PD240 takes 2386332 counts for 1000 ms, nominally 2386360, which gives about -11.7 ppm. The
  // test above keeps a zero period out of this division.
  const double ownPpm = (counts / (p.publishedMs / 1000 * platform::kCountsPerSecond) - 1) * 1e6;
  return clock.commonPpm - platform::kDefaultClockCorrectionPpm + ownPpm;
}

}  // namespace quelm
