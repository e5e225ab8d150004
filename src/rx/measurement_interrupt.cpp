#include "rx/measurement_interrupt.h"

#include "platform/pc_operations.h"
#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/sync_track.h"
#include "rx/demodulator.h"
#include "rx/half_period_level.h"
#include "rx/pixel_averaging.h"
#include "rx/receiver_state.h"

namespace quelm {

void measurementInterrupt() {
  Receiver& r = receiver();
  DemodulatorState& d = r.demod;
  latchEdgeTime(d);
  d.prevEdgeTime = d.edgeTime;
  const bool ownIntervals = pixelAveragingOff();
  // Times run downward: an interval whose end is not below the present time has ended.
  while (d.sampleInterval != 0 && d.sampleEnd >= d.edgeTime) {
    const uint32_t toAgo = d.sampleEnd - d.edgeTime;
    // A picture sample in noise is measured over a stretch centred on its interval, reaching
    // into the look-ahead the input keeps.
    const int64_t widen = ownIntervals ? 0 : pixelAveragingCounts(r, toAgo);
    const double p = platform::measuredHalfPeriod(int64_t{toAgo} + d.openLength + widen, int64_t{toAgo} - widen);
    if (r.followSignal) {
      r.sampleEndTime = static_cast<double>(platform::virtualCounter().now - toAgo);
      syncTrackSample(r.sampleEndTime);
    }
    const uint32_t end = d.sampleEnd;
    convertHalfPeriod(d, roundedHalfPeriod(p));
    deliverSample(d);
    // The sync step may have moved the end of the next interval (sampleEnd += correction).
    const uint32_t moved = d.sampleEnd - end;
    d.openLength = moved < d.sampleInterval ? static_cast<uint16_t>(d.sampleInterval - moved) : 1;
    advanceSampleEnd(d);
  }
  platform::readModemStatus(r.uartBase);
  platform::endOfInterrupt(r.secondController);
  platform::readModemStatus(r.uartBase);
}

}  // namespace quelm
