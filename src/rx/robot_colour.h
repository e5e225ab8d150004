// Colour from luminance and the two colour differences of the Robot modes, in integer
// arithmetic (every division rounds down). 134 is the chroma level of zero difference.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr int kChromaZero = 134;

uint8_t robotRed(uint8_t y, uint8_t redDifference);
uint8_t robotBlue(uint8_t y, uint8_t blueDifference);
uint8_t robotGreen(uint8_t y, uint8_t red, uint8_t blue);

// Studio-range levels (luminance 16 to 235, differences 16 to 240 around the zero difference)
// widened to the full range the conversions above take.
uint8_t widenLuminance(uint8_t y);
uint8_t widenDifference(uint8_t d);

}  // namespace quelm
