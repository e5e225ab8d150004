// The line period of every mode: as the default mode table sends it and runs through it when
// receiving (timer counts), and as the published mode definitions give it.
#pragma once

#include <cstdint>

namespace quelm {

struct ModeLinePeriod {
  uint32_t sentCounts;      // steady state, from the second line on; 0: no picture is sent
  uint32_t receivedCounts;  // the receiver's free-running line
  double publishedMs;       // 0: no published timing
};

const ModeLinePeriod& modeLinePeriod(int m);

}  // namespace quelm
