// Every picture mode received from the test signal generator: rows in order at the right row
// numbers, colour bars close to their colours, and vertical edges straight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "rx/receiver_state.h"

namespace quelm::testing {
namespace {

bool isMonochrome(int mode) { return modeDescriptor(mode).scanType == kScanLuminance; }

// A row that shows the bars: white at the left, black at the right.
bool showsBars(const ReceivedPicture& p, int y) {
  const Rgb left = decodedPixel(p, 20, y), right = decodedPixel(p, 300, y);
  return left.g > 200 && right.g < 60;
}

// The first and last rows of the run of rows that show the bars, two rows in from its ends.
std::pair<int, int> barRows(const ReceivedPicture& p) {
  auto run = [&](int y, int dir) {
    for (int k = 0; k < 4; ++k)
      if (!showsBars(p, y + dir * k)) return false;
    return true;
  };
  int first = 0, last = 255;
  while (first < 250 && !run(first, 1)) ++first;
  while (last > first + 4 && !run(last, -1)) --last;
  return {first + 2, last - 2};
}

// The row numbers between two end markers that make the longest run.
std::vector<uint16_t> longestPicture(const std::vector<uint16_t>& rows) {
  std::vector<uint16_t> best, current;
  for (uint16_t r : rows) {
    if (r == LineRing::kEndMarker) {
      current.clear();
      continue;
    }
    current.push_back(r);
    if (current.size() > best.size()) best = current;
  }
  return best;
}

double meanEdge(const ReceivedPicture& p, int from, int to, bool mono) {
  double sum = 0;
  for (int y = from; y <= to; ++y) sum += barEdgePosition(p, y, mono);
  return sum / (to - from + 1);
}

class PictureModes : public ::testing::TestWithParam<std::tuple<int, int, platform::Demodulator>> {};

TEST_P(PictureModes, RowsColoursAndNoSlant) {
  const auto [mode, rate, demodulator] = GetParam();
  resetStation(mode);
  const ModeDescriptor& m = modeDescriptor(mode);
  const bool doubled = m.lineCount < 200;
  PictureCollector c = receiveSamples(sstvSignal(mode, colourBars(), SignalOptions{rate}), rate, {}, demodulator);
  ASSERT_EQ(c.pictures().size(), 1u);
  const ReceivedPicture& p = c.pictures()[0];
  EXPECT_EQ(p.mode, mode);

  // The picture's rows run 0, 1, 2, ... (0, 2, 4, ... with line doubling) without a gap.
  const std::vector<uint16_t> rows = longestPicture(c.rowNumbers());
  const int step = doubled ? 2 : 1;
  ASSERT_GE(rows.size(), doubled ? 118u : 236u);
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], i * step) << "row " << i;

  const auto [first, last] = barRows(p);
  ASSERT_GE(last - first, 220) << "rows with the bars: " << first << " to " << last;

  const bool mono = isMonochrome(mode);
  const bool rgb = m.scanType == kScanMartin || m.scanType == kScanScottie || m.scanType == kScanRgb;
  const int tolerance = rgb ? 12 : 24;
  for (int bar = 0; bar < 8; ++bar) {
    const Rgb got = barColour(p, bar, first + 4, last - 4);
    Rgb want = kBarColours[bar];
    if (mono) {
      const uint8_t y = static_cast<uint8_t>(0.299 * want.r + 0.587 * want.g + 0.114 * want.b + 0.5);
      want = {y, y, y};
    }
    EXPECT_NEAR(got.r, want.r, tolerance) << "bar " << bar;
    EXPECT_NEAR(got.g, want.g, tolerance) << "bar " << bar;
    EXPECT_NEAR(got.b, want.b, tolerance) << "bar " << bar;
  }

  const double top = meanEdge(p, first, first + 3, mono);
  const double bottom = meanEdge(p, last - 3, last, mono);
  EXPECT_LE(std::abs(bottom - top), 1.0) << "edge at " << top << " in row " << first << ", " << bottom << " in row " << last;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, int, platform::Demodulator>>& info) {
  return "mode" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) + "Hz";
}

// The frequency-measuring input (on_air = standard) at three rates, the edge timing (original)
// at the lowest and the highest.
INSTANTIATE_TEST_SUITE_P(Standard, PictureModes,
                         ::testing::Combine(::testing::Range(0, 24), ::testing::Values(11025, 44100, 48000),
                                            ::testing::Values(platform::Demodulator::Frequency)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Original, PictureModes,
                         ::testing::Combine(::testing::Range(0, 24), ::testing::Values(11025, 48000),
                                            ::testing::Values(platform::Demodulator::EdgeTiming)),
                         caseName);

// With the one common clock correction (on_air = original) standard Martin M1, Scottie S1 and
// Robot 36 stations still come out straight.
TEST(PictureModes, StandardStationsStraightWithTheCommonCorrection) {
  for (int mode : {0, 11, 22}) {
    resetStation(mode);
    PictureCollector c = receiveSamples(sstvSignal(mode, colourBars(), SignalOptions{11025}), 11025,
                                        StationClock{platform::kDefaultClockCorrectionPpm, false});
    ASSERT_EQ(c.pictures().size(), 1u) << "mode " << mode;
    const ReceivedPicture& p = c.pictures()[0];
    const auto [first, last] = barRows(p);
    EXPECT_LE(std::abs(meanEdge(p, last - 3, last, false) - meanEdge(p, first, first + 3, false)), 1.0) << "mode " << mode;
  }
}

}  // namespace
}  // namespace quelm::testing
