// A VIS header is recognised whatever mode the receiver is in, and the picture after it is
// received, in place: every mode followed by every other, pictures sent back to back, and
// headers that meet the line in progress at any point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "rx/headless_reception.h"
#include "rx/receiver_state.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 8000;
constexpr int kHeaderModes = 24;  // the SC-1 colour modes send the code of Robot 12 colour

// Rows published after the last end marker: the picture the last header started.
std::vector<uint16_t> rowsAfterLastEnd(const PictureCollector& c) {
  const auto& rows = c.rowNumbers();
  const auto end = std::find(rows.rbegin(), rows.rend(), LineRing::kEndMarker);
  if (end == rows.rend()) return {};
  return {end.base(), rows.end()};
}

// The receiver took the header of `mode` and receives its picture from the top: the mode is
// loaded and at least three rows followed from row 0, one line (two with line doubling) apart.
std::string pictureAfterHeader(const PictureCollector& c, int mode) {
  if (workingConfig().currentMode != mode) return "stayed in mode " + std::to_string(workingConfig().currentMode);
  const std::vector<uint16_t> rows = rowsAfterLastEnd(c);
  if (rows.size() < 3) return std::to_string(rows.size()) + " rows after the header";
  const int step = modeDescriptor(mode).lineCount < 200 ? 2 : 1;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] != i * step) return "row " + std::to_string(i) + " is " + std::to_string(rows[i]);
  return "";
}

// Lines enough for three rows after the header (Robot 12 and 36 publish from their fifth line).
int linesForThreeRows(int mode) { return modeDescriptor(mode).scanType == kScanRobotAlt ? 8 : 5; }

class VisAfterMode : public ::testing::TestWithParam<int> {};

// A few lines of the current mode, then the header and the first lines of each other mode.
TEST_P(VisAfterMode, HeaderOfEveryOtherModeStartsItsPicture) {
  const int current = GetParam();
  for (int next = 0; next < kHeaderModes; ++next) {
    if (next == current) continue;
    resetStation(current);
    ToneWriter w(kRate, 0.5);
    w.silence(0.1);
    if (current < kHeaderModes) writePicture(w, current, colourBars(), 3);
    writeVis(w, sstvTiming(next).visCode);
    writePicture(w, next, colourBars(), linesForThreeRows(next));
    w.silence(0.2);
    const PictureCollector c = receiveSamples(std::move(w.samples()), kRate);
    EXPECT_EQ(pictureAfterHeader(c, next), "") << "the header of mode " << next;
  }
}

std::string modeCaseName(const ::testing::TestParamInfo<int>& mode) { return "mode" + std::to_string(mode.param); }

INSTANTIATE_TEST_SUITE_P(EveryMode, VisAfterMode, ::testing::Range(0, kModeCount), modeCaseName);

// A whole picture, then at once the next header: the first picture is kept and the second
// begins. The long-sampled modes are the ones whose gaps once hid the header.
TEST(VisAfterMode, PicturesBackToBack) {
  for (int first : {0, 10, 12, 14, 15, 22}) {
    const int second = first == 0 ? 11 : 0;
    resetStation(0);
    ToneWriter w(kRate, 0.5);
    w.silence(0.1);
    writeVis(w, sstvTiming(first).visCode);
    writePicture(w, first, colourBars(), sstvTiming(first).lines);
    writeVis(w, sstvTiming(second).visCode);
    writePicture(w, second, colourBars(), linesForThreeRows(second));
    w.silence(0.2);
    const PictureCollector c = receiveSamples(std::move(w.samples()), kRate);
    ASSERT_EQ(c.pictures().size(), 1u) << "mode " << first;
    EXPECT_EQ(c.pictures()[0].mode, first);
    EXPECT_EQ(pictureAfterHeader(c, second), "") << "mode " << first << " then " << second;
  }
}

// The bar edges of a Martin picture after its header: row `line` as received (M4 stores each
// line twice), within 3 columns of where they were sent. A first line taken at the wrong sample
// time puts the whole picture 12 columns and more away.
constexpr double kSentEdge = 159.5;
constexpr int kMartinM2 = 1, kMartinM4 = 3;

std::string martinBarsOff(const ReceivedPicture& picture, int line) {
  const int row = picture.mode == kMartinM4 ? 2 * line : line;
  const double edge = barEdgePosition(picture, row, false);
  if (std::abs(edge - kSentEdge) < 3) return "";
  return "mode " + std::to_string(picture.mode) + ": bar edge at " + std::to_string(edge);
}

PictureCollector receiveShort(std::vector<float> samples, platform::Demodulator demodulator) {
  PictureCollector collector(5);
  HeadlessReception settings;
  settings.demodulator = demodulator;
  receiveHeadless(std::make_unique<MemorySource>(std::move(samples), kRate), settings, collector);
  return collector;
}

// Headers of M2 and M4 by turns, each after five lines of the other's picture and a pause that
// grows by 2 ms from one to the next: over one line period (both modes' lines are as long) the
// headers meet the picture in progress in every phase of its line, with each input.
TEST(VisAfterMode, PictureInPlaceWhereverTheHeaderMeetsTheLineInProgress) {
  constexpr int kHeaders = 114;
  for (const auto input : {platform::Demodulator::Frequency, platform::Demodulator::EdgeTiming}) {
    resetStation(kMartinM2);
    ToneWriter w(kRate, 0.5);
    w.silence(0.1);
    for (int i = 0; i < kHeaders; ++i) {
      const int mode = i % 2 ? kMartinM4 : kMartinM2;
      writeVis(w, sstvTiming(mode).visCode);
      writePicture(w, mode, colourBars(), 5);
      w.silence(0.002 * i);
    }
    const PictureCollector c = receiveShort(std::move(w.samples()), input);
    ASSERT_EQ(c.pictures().size(), static_cast<std::size_t>(kHeaders)) << static_cast<int>(input);
    for (int i = 0; i < kHeaders; ++i) {
      EXPECT_EQ(c.pictures()[i].mode, i % 2 ? kMartinM4 : kMartinM2) << "header " << i;
      EXPECT_EQ(martinBarsOff(c.pictures()[i], 3), "") << "header " << i << ", input " << static_cast<int>(input);
    }
  }
}

// A whole S4 picture and its silence, then a transmission in M2 or M4, as the soak sends them:
// with the frequency input the receiver, waiting in S4 for its next lock, locks on the leader
// and runs S4's line through the header, whose end must begin the Martin line afresh.
TEST(VisAfterMode, MartinPictureInPlaceAfterAWholeScottie4Picture) {
  for (const int next : {kMartinM2, kMartinM4}) {
    resetStation(0);
    std::vector<float> s = sstvSignal(14, colourBars(), SignalOptions{.sampleRate = kRate, .tailSeconds = 2});
    ToneWriter w(kRate, 0.5);
    w.silence(SignalOptions{}.leadSeconds);
    writeVis(w, sstvTiming(next).visCode);
    writePicture(w, next, colourBars(), 5);
    s.insert(s.end(), w.samples().begin(), w.samples().end());
    const PictureCollector c = receiveShort(std::move(s), platform::Demodulator::Frequency);
    ASSERT_GE(c.pictures().size(), 2u) << next;
    EXPECT_EQ(c.pictures().front().mode, 14);
    EXPECT_EQ(c.pictures().back().mode, next);
    EXPECT_EQ(martinBarsOff(c.pictures().back(), 3), "");
  }
}

}  // namespace
}  // namespace quelm::testing
