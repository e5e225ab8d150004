#include "rx/robot_colour_levels.h"

namespace quelm {

namespace {

constexpr unsigned kBelowStudio = 12, kAboveStudio = 238;
constexpr unsigned kNearBlackFirst = 13, kNearBlackLast = 18;
// Stretches outside the studio range that take a picture as full range.
constexpr unsigned kOutside = 6;

}  // namespace

RobotLevelWatch::RobotLevelWatch(RobotLevels setting) : setting_(setting) {
  if (setting_ == RobotLevels::Auto) levels_.resize(kRows * kColumns * 3);
  newPicture();
}

void RobotLevelWatch::newPicture() {
  studio_ = setting_ != RobotLevels::Full;
  ++picture_;
  filled_ = sum_ = 0;
  above_ = below_ = nearBlack_ = 0;
  held_.fill(0);
}

bool RobotLevelWatch::decide() const {
  const bool below = below_ >= kOutside && 8 * below_ > nearBlack_;
  return !(above_ >= kOutside || below);
}

const uint8_t* RobotLevelWatch::heldRow(unsigned row) const {
  return heldColumns(row) != 0 ? &levels_[row * kColumns * 3] : nullptr;
}

bool RobotLevelWatch::sample(uint8_t y, uint8_t redDifference, uint8_t blueDifference, unsigned row,
                             unsigned column, unsigned columns) {
  if (setting_ != RobotLevels::Auto) return false;
  if (row == 0 && column == 0) newPicture();
  if (row < kRows && column < kColumns) {
    uint8_t* p = &levels_[(row * kColumns + column) * 3];
    p[0] = y;
    p[1] = redDifference;
    p[2] = blueDifference;
    if (column >= held_[row]) held_[row] = static_cast<uint16_t>(column + 1);
  }
  if (row < kFirstRows || column < kLineEnds || column + kLineEnds >= columns) {
    filled_ = sum_ = 0;
    return false;
  }
  uint8_t& slot = recent_[filled_ % kStretch];
  if (filled_ >= kStretch) sum_ -= slot;
  slot = y;
  sum_ += y;
  if (++filled_ < kStretch) return false;
  const unsigned mean = sum_ / kStretch;
  if (mean > kAboveStudio) ++above_;
  else if (mean < kBelowStudio) ++below_;
  else if (mean >= kNearBlackFirst && mean <= kNearBlackLast) ++nearBlack_;
  else return false;
  const bool studio = decide();
  if (studio == studio_) return false;
  studio_ = studio;
  return true;
}

}  // namespace quelm
