#include "rx/robot_colour_levels.h"

namespace quelm {

namespace {

constexpr unsigned kBelowStudio = 12, kAboveStudio = 237;

}  // namespace

void RobotLevelWatch::newPicture() {
  studio_ = setting_ != RobotLevels::Full;
  filled_ = 0;
  sum_ = 0;
}

void RobotLevelWatch::luminance(uint8_t level, unsigned row, unsigned column, unsigned columns) {
  if (setting_ != RobotLevels::Auto) return;
  if (row == 0 && column == 0) newPicture();
  if (!studio_) return;
  if (column < kLineEnds || column + kLineEnds >= columns) {
    filled_ = 0;
    sum_ = 0;
    return;
  }
  uint8_t& slot = recent_[filled_ % kStretch];
  if (filled_ >= kStretch) sum_ -= slot;
  slot = level;
  sum_ += level;
  if (++filled_ >= kStretch && (sum_ < kBelowStudio * kStretch || sum_ > kAboveStudio * kStretch)) studio_ = false;
}

}  // namespace quelm
