// The pieces of the lines sent as today's stations send them (on_air standard): the parts of a
// line in the published share of the table's line, and scans of 320 values at exact tones.
#pragma once

#include <cstdint>

#include "tx/schedule_steps.h"
#include "tx/tone_divisors.h"
#include "tx/tone_requests.h"

namespace quelm {

inline constexpr uint32_t kStandardScanValues = 320;

// The parts of a line in counts: each ends where the published time since the line's start
// falls at the rate of the mode table's line, so that the line adds up to the table's.
class LineClock {
 public:
  explicit LineClock(double countsPerMs) : perMs_(countsPerMs) {}
  uint32_t part(double ms);

 private:
  double perMs_;
  double at_ = 0;
};

// A line's start: the sync of `syncMs`, the keyboard polled (when the operator stops, the
// picture is abandoned and true returned), then the porch of `porchMs` at 1500 Hz (none for 0).
bool beginStandardLine(LineClock& clock, double syncMs, double porchMs);

// A scan of `ms` in 320 slots of the values `value(column)`, column 318 twice, each at the
// divisor nearest its level's published tone.
template <typename Value>
void standardScan(LineClock& clock, double ms, Value value) {
  for (uint32_t k = 0; k < kStandardScanValues; ++k)
    requestTone(exactToneDivisors[value(static_cast<uint16_t>(k < kLastColumn ? k : kLastColumn))],
                 clock.part(ms / kStandardScanValues));
}

// Before the first line: the two tones requested last, the VIS stop bit's, still sound for a VIS
// slot each.
void beginStandardLines();

// After the last line: the progress marker's row restored, and three requests more, so that the
// last values of the scan (slots of `slot` counts) are heard before the output goes off.
void endStandardLines(uint32_t slot);

}  // namespace quelm
