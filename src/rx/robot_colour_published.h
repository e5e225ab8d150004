// Colour from the luminance and colour differences of the Robot modes by the published
// conversion (ITU-R BT.601), in fixed point with rounding: full-range levels (luminance 0 to
// 255, differences around 128 over 0 to 255) or studio levels (luminance 16 to 235,
// differences 16 to 240).
#pragma once

#include <cstdint>

namespace quelm {

struct RobotRgb {
  uint8_t red, green, blue;
};

RobotRgb publishedRobotColour(uint8_t y, uint8_t redDifference, uint8_t blueDifference, bool studio);

}  // namespace quelm
