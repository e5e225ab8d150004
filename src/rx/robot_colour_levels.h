// Which levels a Robot colour picture arrives in, full range or studio, when the setting leaves
// it to the signal: a picture is taken as studio levels until its luminance shows a stretch
// outside the studio range (the mean of 8 neighbouring samples below 12 or above 239; studio
// levels lie within 16 to 235), from where on it is taken as full range. Stretches at the ends
// of a line, where a sync or porch may reach into the scan, are not looked at; the first row of
// a picture starts the watch anew.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

enum class RobotLevels : uint8_t { Full, Studio, Auto };

class RobotLevelWatch {
 public:
  explicit RobotLevelWatch(RobotLevels setting = RobotLevels::Auto) : setting_(setting) { newPicture(); }
  void newPicture();
  // The luminance of column `column` of picture row `row` (a line of `columns`) as received.
  void luminance(uint8_t level, unsigned row, unsigned column, unsigned columns);
  bool studio() const { return studio_; }

 private:
  static constexpr unsigned kStretch = 8;
  static constexpr unsigned kLineEnds = 12;
  RobotLevels setting_;
  bool studio_ = true;
  std::array<uint8_t, kStretch> recent_{};
  unsigned sum_ = 0;
  unsigned filled_ = 0;
};

}  // namespace quelm
