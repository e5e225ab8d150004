// Colour from luminance and the two colour differences of the Robot modes in the station's own
// integer arithmetic (every division rounds down), around its chroma level of zero difference,
// 134 (rx/robot_colour_published.h has the published conversion).
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr uint8_t kOwnChromaZero = 134;

uint8_t robotRed(uint8_t y, uint8_t redDifference, uint8_t zero);
uint8_t robotBlue(uint8_t y, uint8_t blueDifference, uint8_t zero);
uint8_t robotGreen(uint8_t y, uint8_t red, uint8_t blue);

// Studio-range levels (luminance 16 to 235, differences 16 to 240 around the zero difference)
// widened to the full range the conversions above take.
uint8_t widenLuminance(uint8_t y);
uint8_t widenDifference(uint8_t d, uint8_t zero);

}  // namespace quelm
