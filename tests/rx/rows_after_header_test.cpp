// A picture received by its VIS header holds every row the mode sends, each in its place, as
// the same picture received in its mode without taking the header does: each line of the
// picture sent has a grey far from its neighbours'. Robot 12 colour sends the header
// byte 0 (every bit 1300 Hz), which the header search must not take for a long 1200 Hz tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "rx/headless_reception.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;

// Four greys 60 levels apart and more, in an order that sets neighbouring lines 60 apart and
// more (the Robot colour modes stretch the greys a little, by up to 20 levels).
uint8_t lineGrey(int line) {
  constexpr uint8_t kGreys[] = {40, 160, 100, 220};
  return kGreys[line % 4];
}

TestPicture greyLines() {
  TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y) = {lineGrey(y), lineGrey(y), lineGrey(y)};
  return p;
}

// The mean green of row y over the middle of the picture.
double rowLevel(const ReceivedPicture& p, int y) {
  double sum = 0;
  for (int x = 40; x < 280; ++x) sum += decodedPixel(p, x, y).g;
  return sum / 240;
}

// The line sent whose grey row y holds: the nearest of the lines around the one sent there.
int lineHeld(const ReceivedPicture& p, int y, int line) {
  const double level = rowLevel(p, y);
  int nearest = line;
  for (int near = std::max(0, line - 3); near <= line + 3; ++near)
    if (std::abs(level - lineGrey(near)) < std::abs(level - lineGrey(nearest))) nearest = near;
  return nearest;
}

// The first of `rows` rows of the picture that does not hold the line sent there (stored twice
// where the mode's lines are), or "" when all do.
std::string misplacedRow(const ReceivedPicture& p, int rows) {
  const int step = modeDescriptor(p.mode).lineCount < 200 ? 2 : 1;
  for (int y = 0; y < rows; ++y) {
    const int held = lineHeld(p, y, y / step);
    if (held != y / step)
      return "row " + std::to_string(y) + " holds line " + std::to_string(held) + ", not " + std::to_string(y / step);
  }
  return "";
}

struct Case {
  int mode;
  int rows;  // rows of the picture the sender sends, as the receiver stores them
};

void PrintTo(const Case& c, std::ostream* out) { *out << "mode " << c.mode; }

class RowsAfterHeader : public ::testing::TestWithParam<Case> {};

TEST_P(RowsAfterHeader, EveryRowOfThePictureInItsPlace) {
  const Case c = GetParam();
  // Waiting in Martin 1, the header switches (and F-Run goes out); waiting in the mode, it
  // restarts the picture.
  for (const int waiting : {0, c.mode}) {
    resetStation(waiting);
    const PictureCollector got = receiveSamples(sstvSignal(c.mode, greyLines(), SignalOptions{.sampleRate = kRate, .tailSeconds = 0}), kRate);
    ASSERT_EQ(got.pictures().size(), 1u) << "waiting in mode " << waiting;
    const ReceivedPicture& p = got.pictures()[0];
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_EQ(p.firstRow, 0) << "waiting in mode " << waiting;
    // A free-running line may take one line more from the silence after the picture.
    EXPECT_GE(p.rows, c.rows) << "waiting in mode " << waiting;
    EXPECT_EQ(misplacedRow(p, c.rows), "") << "waiting in mode " << waiting;
  }
}

// The modes of a published timing, whose senders send no sync after the last line, and Robot
// 12 colour in the station's own lengths. (The SC-1 modes, Robot 8 b/w and Robot 24 colour,
// without a published timing, are tested as the station sends them: tests/app.)
INSTANTIATE_TEST_SUITE_P(
    HeaderModes, RowsAfterHeader,
    ::testing::Values(Case{17, 240}, Case{18, 240}, Case{19, 240}, Case{20, 240}, Case{22, 240}, Case{23, 240}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Mode" + std::to_string(param.param.mode); });

// The header of Robot 12 colour, byte 0, met at every phase of the receiver's samples (0.37 ms
// long in that mode): every bit is a 1300 Hz tone, and laid a few milliseconds early, the
// pattern once read the leader's end in the start bit, the bits and the stop bit alike and so
// a long tone, which ended the search for the header.
TEST(RowsAfterHeader, Robot12HeaderTakenAtEveryPhase) {
  constexpr int kRobot12 = 20;
  for (int step = 0; step < 16; ++step) {
    resetStation(0);
    SignalOptions options{.sampleRate = kRate, .leadSeconds = 0.2 + step * 30e-6, .tailSeconds = 0};
    ToneWriter w(kRate, options.amplitude);
    w.silence(options.leadSeconds);
    writeVis(w, sstvTiming(kRobot12).visCode);
    writePicture(w, kRobot12, greyLines(), 12);
    PictureCollector got(10);
    HeadlessReception settings;
    receiveHeadless(std::make_unique<MemorySource>(std::move(w.samples()), kRate), settings, got);
    const int microseconds = step * 30;
    ASSERT_LE(got.pictures().size(), 1u);
    EXPECT_EQ(got.pictures().size(), 1u) << "header " << microseconds << " us later";
    for (const ReceivedPicture& p : got.pictures()) EXPECT_EQ(p.mode, kRobot12);
  }
}

}  // namespace
}  // namespace quelm::testing
