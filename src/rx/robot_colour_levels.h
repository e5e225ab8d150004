// Which levels a Robot colour picture arrives in, full range or studio, when the setting leaves
// it to the signal. The luminance of the whole picture so far decides (means of 8 neighbouring
// samples, away from the ends of a line and the first rows, where a sync, porch or the
// picture's start may reach into the scan): full range once 6 such stretches lie above 238 (a
// studio signal's white is 235), or below 12 (its black is 16) more often than an eighth of
// those that pile up just above the studio black (13 to 18) - clipped blacks of a studio signal
// pile up there and noise spreads a few of them lower; studio levels until then. The levels
// received are kept per pixel, so that the rows already drawn can be drawn again when the
// decision changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quelm {

enum class RobotLevels : uint8_t { Full, Studio, Auto };

class RobotLevelWatch {
 public:
  static constexpr unsigned kRows = 256;
  static constexpr unsigned kColumns = 320;
  explicit RobotLevelWatch(RobotLevels setting = RobotLevels::Auto);
  void newPicture();
  // The pixel at column `column` of picture row `row` (a line of `columns`) as received; true
  // when it changed the decision.
  bool sample(uint8_t y, uint8_t redDifference, uint8_t blueDifference, unsigned row, unsigned column,
              unsigned columns);
  bool studio() const { return studio_; }
  // The picture this watch is on (counts up with every new picture).
  uint16_t picture() const { return picture_; }
  // Luminance, R-Y and B-Y received at each pixel of a row held, or null for a row not held.
  const uint8_t* heldRow(unsigned row) const;
  // The pixels held of a row.
  unsigned heldColumns(unsigned row) const { return row < kRows ? held_[row] : 0; }

 private:
  static constexpr unsigned kStretch = 8;
  static constexpr unsigned kLineEnds = 12;
  static constexpr unsigned kFirstRows = 3;
  bool decide() const;
  RobotLevels setting_;
  bool studio_ = true;
  uint16_t picture_ = 0;
  std::array<uint8_t, kStretch> recent_{};
  unsigned sum_ = 0;
  unsigned filled_ = 0;
  unsigned above_ = 0, below_ = 0, nearBlack_ = 0;
  std::vector<uint8_t> levels_;  // kRows x kColumns x (Y, R-Y, B-Y)
  std::array<uint16_t, kRows> held_{};  // pixels held a row
};

}  // namespace quelm
