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

// The same in studio levels for two rows that share their colour differences (a PD line): each
// row's `width` luminances with the differences into 8-bit RGB (red, green, blue a pixel), exactly
// as publishedRobotColour gives them, a pixel at a time. `secondRgb` may be null (no second row).
void publishedStudioRowPair(const uint8_t* firstY, const uint8_t* secondY, const uint8_t* redDifference,
                            const uint8_t* blueDifference, int width, uint8_t* firstRgb, uint8_t* secondRgb);

}  // namespace quelm
