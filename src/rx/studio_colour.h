// Colour from studio-range luminance and colour differences (luminance 16 to 235, differences
// around 128), by the published conversion at full precision, rounded and clipped.
#pragma once

#include <cstdint>

namespace quelm {

struct StudioRgb {
  uint8_t r, g, b;
};

StudioRgb studioColour(uint8_t y, uint8_t redDifference, uint8_t blueDifference);

}  // namespace quelm
