// Halving picture rows for the half-size copy: output pixel k is the mean of pixels 2k and
// 2k + 1, channel by channel, in the screen format. The blue field of the 16-bit words and
// every byte of the 24- and 32-bit pixels take the sum of the halves (each rounded down); the
// red and green fields take half the sum.
#pragma once

#include <cstdint>

#include "pixels/pixel_format.h"

namespace quelm {

uint16_t halfMean565(uint16_t a, uint16_t b);
uint16_t halfMean555(uint16_t a, uint16_t b);

// Halves `row` in place into its first `outputPixels` pixels (reading pixels 0 to
// 2 x outputPixels - 1).
void halveRow(uint8_t* row, int outputPixels, PixelFormat format);

}  // namespace quelm
