#include "rx/robot_colour_levels.h"

#include <algorithm>
#include <cmath>

#include "platform/receive_poll.h"

namespace quelm {

namespace {

constexpr unsigned kStudioBlack = 16, kStudioWhite = 235;

// A margin beyond the studio range and the pixels beyond it, each with the one above, that take
// a picture as full range. The margin widens by kMarginPerDb for every decibel the SNR measured
// lies below `cleanFromDb`. Close to the range many pixels must lie out (a studio signal's
// clipped blacks and whites reach 2 levels out clean, and 3 where the level table puts a studio
// white's tone, 237 to 238 received on a flat white; further in weak noise, which the SNR measured
// hardly tells from clean), further out fewer.
struct Evidence {
  double cleanMargin, cleanFromDb;
  unsigned pixels;
};
constexpr Evidence kNear{2, 32, 64}, kFar{4, 30, 7};
constexpr double kMarginPerDb = 0.3;
// A run of pixels beyond along a line counts from this length on, whatever lies above it (a
// picture may change at every line); noise, even averaged over several pixels, makes no such runs.
constexpr unsigned kRun = 16;

unsigned marginAt(const Evidence& e, double db) {
  return static_cast<unsigned>(std::lround(e.cleanMargin + kMarginPerDb * std::max(0.0, e.cleanFromDb - db)));
}

}  // namespace

RobotLevelWatch::RobotLevelWatch(RobotLevels setting, SnrReading snr) : setting_(setting), snr_(snr) {
  if (setting_ == RobotLevels::Auto) levels_.resize(kRows * kColumns * 3);
  newPicture();
}

bool RobotLevelWatch::receivedSnr(double& db) { return platform::measuredReceiveSnr(0, db); }

void RobotLevelWatch::newPicture() {
  studio_ = setting_ != RobotLevels::Full;
  ++picture_;
  marginRow_ = kRows;
  near_ = far_ = Count{};
  held_.fill(0);
}

void RobotLevelWatch::takeMargins() {
  double db = 0;
  if (!snr_(db)) db = kNear.cleanFromDb;
  near_.margin = marginAt(kNear, db);
  far_.margin = marginAt(kFar, db);
  near_.runBelow = near_.runAbove = far_.runBelow = far_.runAbove = 0;
}

bool RobotLevelWatch::Count::add(unsigned y, unsigned up) {
  const unsigned low = kStudioBlack > margin ? kStudioBlack - margin : 0, high = kStudioWhite + margin;
  runBelow = y < low ? runBelow + 1 : 0;
  runAbove = y > high ? runAbove + 1 : 0;
  if (y < low && (up < low || runBelow >= kRun)) return ++below, true;
  if (y > high && (up > high || runAbove >= kRun)) return ++above, true;
  return false;
}

const uint8_t* RobotLevelWatch::heldRow(unsigned row) const {
  return heldColumns(row) != 0 ? &levels_[row * kColumns * 3] : nullptr;
}

bool RobotLevelWatch::sample(uint8_t y, uint8_t redDifference, uint8_t blueDifference, unsigned row,
                             unsigned column, unsigned columns) {
  if (setting_ != RobotLevels::Auto) return false;
  if (row == 0 && column == 0) newPicture();
  if (row >= kRows || column >= kColumns) return false;
  uint8_t* p = &levels_[(row * kColumns + column) * 3];
  p[0] = y;
  p[1] = redDifference;
  p[2] = blueDifference;
  if (column >= held_[row]) held_[row] = static_cast<uint16_t>(column + 1);
  if (row <= kFirstRows || column < kLineEnds || column + kLineEnds >= columns || held_[row - 1] <= column)
    return false;
  if (row != marginRow_) {
    takeMargins();
    marginRow_ = row;
  }
  const unsigned up = levels_[((row - 1) * kColumns + column) * 3];
  const bool nearer = near_.add(y, up), further = far_.add(y, up);
  if (!nearer && !further) return false;
  const bool studio = std::max(near_.below, near_.above) < kNear.pixels && std::max(far_.below, far_.above) < kFar.pixels;
  if (studio == studio_) return false;
  studio_ = studio;
  return true;
}

}  // namespace quelm
