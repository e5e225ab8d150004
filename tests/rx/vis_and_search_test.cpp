// VIS headers and the mode search, on signals from the test generator.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "rx/mode_search.h"
#include "rx/receiver_state.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

struct Reception {
  PictureCollector collector;
  const std::vector<uint16_t>& rows() const { return collector.rowNumbers(); }
};

// Some lines of `first` without a header, then `then`'s lines after the writer's VIS step.
template <typename Header>
Reception receive(int currentMode, int first, int firstLines, Header header, int then, int thenLines, bool visSwitch = true) {
  resetStation(currentMode);
  if (!visSwitch) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagVisSwitch);
  ToneWriter w(kRate, 0.5);
  w.silence(0.1);
  if (firstLines) writePicture(w, first, colourBars(), firstLines);
  header(w);
  writePicture(w, then, colourBars(), thenLines);
  w.silence(0.3);
  return Reception{receiveSamples(std::move(w.samples()), kRate)};
}

// The row numbers that follow the last end marker.
std::vector<uint16_t> afterLastEnd(const std::vector<uint16_t>& rows) {
  auto it = std::find(rows.rbegin(), rows.rend(), LineRing::kEndMarker);
  return std::vector<uint16_t>(it.base(), rows.end());
}

TEST(Vis, HeaderOfTheCurrentModeRestartsThePictureAtRowZero) {
  Reception run = receive(0, 0, 30, [](ToneWriter& w) { writeVis(w, 44); }, 0, 20);
  const auto rows = run.rows();
  ASSERT_NE(std::find(rows.begin(), rows.end(), 25), rows.end()) << "rows before the header";
  const auto after = afterLastEnd(rows);
  ASSERT_GE(after.size(), 18u);
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i);
  EXPECT_EQ(workingConfig().currentMode, 0);
  EXPECT_EQ(receiver().requests.lamp[kLampVis], 0) << "orange until row 10, then out";
}

TEST(Vis, AnotherModeIsSwitchedToOnlyWithVisSwitchingOn) {
  for (bool on : {true, false}) {
    Reception run = receive(0, 0, 10, [](ToneWriter& w) { writeVis(w, 60); }, 11, 20, on);
    EXPECT_EQ(workingConfig().currentMode, on ? 11 : 0) << on;
    EXPECT_NE(std::find(run.rows().begin(), run.rows().end(), LineRing::kEndMarker), run.rows().end()) << on;
    if (on) {
      EXPECT_EQ(receiver().requests.showModeName, 1);
      const auto after = afterLastEnd(run.rows());
      ASSERT_GE(after.size(), 18u);
      for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i);
    }
  }
}

TEST(Vis, NeighbouringByteSelectsRobot8AndAByteOutsideTheTableOnlyRestarts) {
  receive(0, 0, 0, [](ToneWriter& w) { writeVisByte(w, 129); }, 16, 10);
  EXPECT_EQ(workingConfig().currentMode, 16);

  Reception run = receive(11, 11, 10, [](ToneWriter& w) { writeVisByte(w, 44); }, 0, 5);
  EXPECT_EQ(workingConfig().currentMode, 11);
  EXPECT_NE(std::find(run.rows().begin(), run.rows().end(), LineRing::kEndMarker), run.rows().end());
  EXPECT_EQ(receiver().requests.lamp[kLampVis], 1);
}

TEST(Vis, LoneSyncToneAfterALeaderEndsThePicture) {
  Reception run = receive(
      0, 0, 20,
      [](ToneWriter& w) {
        w.tone(1900, 0.3);
        w.tone(1200, 0.3);
        w.tone(1900, 0.1);
      },
      0, 0);
  EXPECT_NE(std::find(run.rows().begin(), run.rows().end(), LineRing::kEndMarker), run.rows().end());
  EXPECT_EQ(receiver().requests.lamp[kLampVis], 1);
  EXPECT_EQ(workingConfig().currentMode, 0);
}

// In Scottie DX, whose samples are long, a sync pulse followed by a steady stretch of picture:
// the start bit's samples are over before the pulse has been gone long enough to end a header,
// the pulse's tail lifts their mean just enough that the stretch reads as eight 0 bits, and
// byte 0 is Robot 12's. A start bit is a 1200 Hz tone, so this is no header: the mode stays
// and the picture goes on.
TEST(Vis, SteadyPictureAfterASyncPulseIsNoHeader) {
  Reception run = receive(
      15, 15, 1,
      [](ToneWriter& w) {
        w.tone(1700, 0.3);
        w.tone(1200, 0.015);
        w.tone(1600, 0.4);
      },
      15, 1);
  EXPECT_EQ(workingConfig().currentMode, 15);
  EXPECT_EQ(std::find(run.rows().begin(), run.rows().end(), LineRing::kEndMarker), run.rows().end());
}

// Mode 24 has no picture decoder: loading it starts the mode search, which finds the mode
// from the line period of a signal without VIS.
TEST(ModeSearch, FindsMartinScottieAndRobot72WithoutVis) {
  for (int mode : {0, 11, 23}) {
    receive(24, 0, 0, [](ToneWriter&) {}, mode, 40);
    EXPECT_EQ(workingConfig().currentMode, mode);
    EXPECT_EQ(receiver().decoder.decoderType, modeDescriptor(mode).scanType) << mode;
    if (mode == 23) {
      EXPECT_EQ(receiver().requests.lamp[kLampFreeRun], 0) << "Robot 72 lets F-Run go";
      EXPECT_EQ(workingConfig().stationFlags & kFlagFreeRun, 0);
    }
  }
}

// Every mode the search knows with on_air = standard, from a signal without its header: PD 90
// and SC-2 180 have lines within a percent of each other, told apart by the PD sync's length.
class SearchFinds : public ::testing::TestWithParam<int> {};

TEST_P(SearchFinds, TheModeFromItsLinesAlone) {
  const int mode = GetParam();
  receive(24, 0, 0, [](ToneWriter&) {}, mode, 16);
  EXPECT_EQ(workingConfig().currentMode, mode);
  EXPECT_EQ(receiver().decoder.decoderType, modeDescriptor(mode).scanType);
}

INSTANTIATE_TEST_SUITE_P(EveryModeItKnows, SearchFinds,
                         ::testing::Values(0, 1, 4, 6, 8, 9, 10, 11, 12, 16, 18, 19, 21, 23, 27, 28, 29, 30, 31, 32, 33),
                         [](const ::testing::TestParamInfo<int>& param) { return "Mode" + std::to_string(param.param); });

TEST(ModeSearch, LinePeriodRanges) {
  EXPECT_EQ(classifyLinePeriod(960), 0);
  EXPECT_EQ(classifyLinePeriod(957), 255);  // ends excluded
  EXPECT_EQ(classifyLinePeriod(142), 4);    // 130 to 143 comes before 142 to 155
  EXPECT_EQ(classifyLinePeriod(150), 16);
  EXPECT_EQ(classifyLinePeriod(130), 255);
  EXPECT_EQ(classifyLinePeriod(2000), 255);
}

}  // namespace
}  // namespace quelm::testing
