// A half period's level and the level filter after it, inline for the receiver's handlers that
// convert a sample at a time.
#pragma once

#include <cstdint>

#include "rx/level_table.h"
#include "rx/receiver_state.h"

namespace quelm {

inline void convertHalfPeriod(DemodulatorState& d, uint16_t p) {
  if (p >= kLevelTableLast)
    p = kLevelTableLast;
  else if (p <= kLevelTableFirst)
    p = kLevelTableFirst;
  d.rawLevel = kLevelTable[static_cast<std::size_t>(p - kLevelTableFirst)];
  d.filterA = static_cast<uint16_t>(d.filterA + (d.rawLevel + 1000) / 2 - d.filterSum / 2);
  d.filterSum = static_cast<uint16_t>(d.filterA + d.filterOut);
  d.filterB = static_cast<uint16_t>(d.filterB + d.filterSum / 5 - d.filterOut / 5);
  d.filterOut = d.filterB;
  d.filteredLevel = d.filterOut > 1000 ? static_cast<uint16_t>(d.filterOut - 1000) : 0;
}

}  // namespace quelm
