// Robot levels detected from the signal: a picture whose luminance shows its range only late
// comes out whole as in the levels forced right, its first rows included.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "decode_helpers.h"
#include "rx/robot_colour_levels.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

// Soft colours within the studio range down to row `darkFrom`, a black and a white patch below.
TestPicture lateBlack(int darkFrom) {
  TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t v = static_cast<uint8_t>(60 + (x * 3 + y) % 140);
      p.at(x, y) = {v, static_cast<uint8_t>(200 - v / 2), static_cast<uint8_t>(90 + v / 3)};
      if (y >= darkFrom && x >= 100 && x < 160) p.at(x, y) = {0, 0, 0};
      if (y >= darkFrom && x >= 200 && x < 240) p.at(x, y) = {255, 255, 255};
    }
  return p;
}

ReceivedPicture receive(int mode, const TestPicture& picture, bool studioSent, RobotLevels received) {
  resetStation(mode);
  SignalOptions o{kRate};
  o.studioLevels = studioSent;
  HeadlessReception settings;
  settings.robotLevels = received;
  PictureCollector c;
  receiveHeadless(std::make_unique<MemorySource>(sstvSignal(mode, picture, o), kRate), settings, c);
  EXPECT_EQ(c.pictures().size(), 1u);
  return c.pictures().empty() ? ReceivedPicture{} : c.pictures()[0];
}

int differingPixels(const ReceivedPicture& a, const ReceivedPicture& b) {
  int differing = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const Rgb p = decodedPixel(a, x, y), q = decodedPixel(b, x, y);
      differing += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return differing;
}

TEST(RobotLevels, AutoGivesThePictureOfTheLevelsSentAtEveryRow) {
  for (int mode : {22, 23})
    for (int darkFrom : {40, 220}) {
      const TestPicture picture = lateBlack(darkFrom);
      for (const bool studio : {false, true}) {
        const ReceivedPicture detected = receive(mode, picture, studio, RobotLevels::Auto);
        const ReceivedPicture forced = receive(mode, picture, studio, studio ? RobotLevels::Studio : RobotLevels::Full);
        EXPECT_EQ(detected.rows, 240);
        EXPECT_EQ(differingPixels(detected, forced), 0)
            << "mode " << mode << (studio ? " studio" : " full") << ", black from row " << darkFrom;
      }
    }
}

// The SNR the watch below reads (NaN: none measured).
double watchSnrDb = NAN;
bool watchSnr(double& db) {
  db = watchSnrDb;
  return !std::isnan(db);
}

// The watch itself: patches beyond the studio range decide, and long stretches of a line; short
// ones and pixels without a neighbour above do not, and the margin that noise needs widens as the
// SNR falls.
TEST(RobotLevels, WatchDecidesOnPatchesBeyondTheStudioRange) {
  struct Case {
    const char* what;
    uint8_t level;       // a run of this luminance from column 40 ...
    unsigned run;        // ... this long ...
    unsigned rows;       // ... in this many rows from row 10 (every other row when `scattered`)
    uint8_t background;  // the rest of the picture
    double snrDb;
    bool studio;
    bool scattered = false;
  };
  for (const Case c : {Case{"a short stretch of one row above the range", 245, 12, 1, 128, NAN, true},
                       Case{"a long stretch of one row (a picture that changes every line)", 245, 40, 1, 128, NAN, false},
                       Case{"white above the studio range", 245, 16, 10, 128, NAN, false},
                       Case{"black below it", 5, 16, 10, 128, NAN, false},
                       Case{"white at the studio white", 235, 100, 10, 128, NAN, true},
                       Case{"black in the first rows and at the line ends", 0, 0, 0, 128, NAN, true},
                       Case{"noise peaks without a neighbour above", 250, 8, 20, 128, NAN, true, true},
                       Case{"a few levels below clipped blacks, clean", 8, 16, 10, 16, NAN, false},
                       Case{"the same at 10 dB, within the noise", 8, 16, 10, 16, 10, true},
                       Case{"black at 10 dB", 0, 16, 10, 16, 10, false}}) {
    watchSnrDb = c.snrDb;
    RobotLevelWatch watch(RobotLevels::Auto, watchSnr);
    for (unsigned row = 0; row < 40; ++row)
      for (unsigned column = 0; column < 320; ++column) {
        const bool inRows = row >= 10 && row < 10 + (c.scattered ? 2 : 1) * c.rows && (!c.scattered || row % 2 == 0);
        const bool inRun = inRows && column >= 40 && column < 40 + c.run;
        const bool atEnds = c.rows == 0 && (row < 3 || column < 12 || column >= 308);
        watch.sample(inRun || atEnds ? c.level : c.background, 128, 128, row, column, 320);
      }
    EXPECT_EQ(watch.studio(), c.studio) << c.what;
  }
}

TEST(RobotLevels, ForcedLevelsAreKept) {
  for (const RobotLevels forced : {RobotLevels::Full, RobotLevels::Studio}) {
    RobotLevelWatch watch(forced);
    for (unsigned row = 0; row < 20; ++row)
      for (unsigned column = 0; column < 320; ++column) watch.sample(row > 10 ? 0 : 250, 128, 128, row, column, 320);
    EXPECT_EQ(watch.studio(), forced == RobotLevels::Studio);
    EXPECT_EQ(watch.heldRow(5), nullptr);
  }
}

}  // namespace
}  // namespace quelm::testing
