#include <gtest/gtest.h>

#include "modes/mode_clock.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"

namespace quelm {
namespace {

// Per mode, the default table's line meets the published period exactly; the common value moves
// every mode alike; modes without a published timing and the common clock take it as it is.
TEST(ModeClock, PerModeCommonAndUnpublished) {
  struct Case {
    int mode;
    ClockDirection direction;
    StationClock clock;
    double ppm;
  };
  const Case cases[] = {
      {0, ClockDirection::Send, {}, 143.73},       {0, ClockDirection::Receive, {}, 146.54},
      {10, ClockDirection::Send, {}, 181.73},      {12, ClockDirection::Receive, {}, 129.66},
      {10, ClockDirection::Send, {164.5, true}, 201.73},
      {10, ClockDirection::Send, {144.5, false}, 144.5},
      {20, ClockDirection::Send, {150.0, true}, 150.0}, {24, ClockDirection::Receive, {}, 144.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(modeClockCorrectionPpm(c.mode, c.direction, c.clock), c.ppm, 0.005) << c.mode;
}

// The received line is the table's 3 scans and gap in the free-running modes.
TEST(ModeClock, ReceivedLineIsTheTablesLine) {
  for (int m : {0, 1, 10, 11, 12, 15}) {
    const ModeDescriptor& d = kDefaultModeTable[static_cast<std::size_t>(m)];
    EXPECT_EQ(modeLinePeriod(m).receivedCounts, 3 * scanCounts(d) + gapCounts(d)) << m;
  }
}

}  // namespace
}  // namespace quelm
