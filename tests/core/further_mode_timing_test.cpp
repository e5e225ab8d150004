// The PD modes' calibrated timing as QUELM.INI keeps it: written for the modes whose timing
// differs from their table's, taken back entry by entry, unusable entries left out and named.
#include <gtest/gtest.h>

#include "core/further_mode_timing.h"
#include "core/mode_records.h"
#include "modes/further_modes.h"
#include "modes/mode_table.h"

namespace quelm {
namespace {

TEST(FurtherModeTiming, WrittenForTheCalibratedModesAndTakenBack) {
  resetModeTable();
  EXPECT_EQ(furtherModeTimingText(), "");
  modeDescriptor(29).stretchColumn = 378;
  modeDescriptor(28).pixelTime = 1270;
  const std::string text = furtherModeTimingText();
  EXPECT_EQ(text, "PD90 1270 146; PD120 453 378");
  resetModeTable();
  std::string error;
  takeFurtherModeTiming(text, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(modeDescriptor(28).pixelTime, 1270);
  EXPECT_EQ(modeDescriptor(29).stretchColumn, 378);
  EXPECT_EQ(furtherModeTimingText(), text);
  resetModeTable();
}

TEST(FurtherModeTiming, UnusableEntriesAreLeftOutAndNamed) {
  resetModeTable();
  std::string error;
  // Not a PD mode, a pixel time far off, a stretch column beyond the scan, a missing and an
  // extra field; the last entry is good.
  takeFurtherModeTiming("M1 1100 240; PD120 900 10; PD50 682 321;PD90 1269; PD180 682 300 7; pd240 910 100", error);
  EXPECT_EQ(error, "\"M1 1100 240\", \"PD120 900 10\", \"PD50 682 321\", \"PD90 1269\", \"PD180 682 300 7\"");
  EXPECT_EQ(furtherModeTimingText(), "PD240 910 100");
  resetModeTable();
}

}  // namespace
}  // namespace quelm
