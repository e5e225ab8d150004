// A half period's level and the level filter after it, inline for the receiver's handlers that
// convert a sample at a time.
#pragma once

#include <cstdint>

#include "rx/demodulator.h"
#include "rx/level_table.h"
#include "rx/receiver_state.h"

namespace quelm {

// A mean half period as the frequency-measuring input gives it (counts; 0 for no signal),
// rounded half away from zero: below a half that is 0, above it the whole part of p + 0.5.
inline uint16_t roundedHalfPeriod(double p) {
  return p <= 0                ? kSilenceHalfPeriod
         : p >= kMaxHalfPeriod ? kMaxHalfPeriod
         : p < 0.5             ? 0
                               : static_cast<uint16_t>(p + 0.5);
}

inline uint16_t halfPeriodLevel(uint16_t p) {
  if (p >= kLevelTableLast)
    p = kLevelTableLast;
  else if (p <= kLevelTableFirst)
    p = kLevelTableFirst;
  return kLevelTable[static_cast<std::size_t>(p - kLevelTableFirst)];
}

// The 8-bit brightness of a level: 0 for 1500 Hz, 255 for 2300 Hz.
inline uint8_t levelBrightness(uint16_t v) {
  if (v == 0 || v == 512) return 128;
  if (v > 336) return 0;
  return static_cast<uint8_t>(336 - v > 255 ? 255 : 336 - v);
}

inline void convertHalfPeriod(DemodulatorState& d, uint16_t p) {
  d.rawLevel = halfPeriodLevel(p);
  d.filterA = static_cast<uint16_t>(d.filterA + (d.rawLevel + 1000) / 2 - d.filterSum / 2);
  d.filterSum = static_cast<uint16_t>(d.filterA + d.filterOut);
  d.filterB = static_cast<uint16_t>(d.filterB + d.filterSum / 5 - d.filterOut / 5);
  d.filterOut = d.filterB;
  d.filteredLevel = d.filterOut > 1000 ? static_cast<uint16_t>(d.filterOut - 1000) : 0;
}

}  // namespace quelm
