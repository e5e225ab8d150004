/*
 * Integer colour arithmetic for the Robot modes, in which green is worked out from finished red
 * and blue.
 */
#include "rx/robot_colour.h"

namespace quelm {

namespace {

// Both branches divide a non-negative number, so the offset shrinks towards zero on either side.
// With y 100, d 144, zero 134 and numerator 7 the result is 100 + 70 / 5 = 114.
uint8_t addDifference(int y, int d, int zero, int numerator) {
  if (d >= zero) {
    int v = y + (d - zero) * numerator / 5;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
  }
  int e = (zero - d) * numerator / 5;
  return static_cast<uint8_t>(e < y ? y - e : 0);
}

}  // namespace

uint8_t robotRed(uint8_t y, uint8_t redDifference, uint8_t zero) { return addDifference(y, redDifference, zero, 7); }

uint8_t robotBlue(uint8_t y, uint8_t blueDifference, uint8_t zero) { return addDifference(y, blueDifference, zero, 9); }

uint8_t robotGreen(uint8_t y, uint8_t red, uint8_t blue) {
  if (red / 3 > y) return 0;
  const int d = y - red / 3;
  if (blue / 10 > d) return 0;
  const int g = (d - blue / 10) * 5 / 3;
  return static_cast<uint8_t>(g > 255 ? 255 : g);
}

// Adding 109, half of 219, rounds to nearest; 235 gives 255.
uint8_t widenLuminance(uint8_t y) {
  if (y <= 16) return 0;
  const int v = ((y - 16) * 255 + 109) / 219;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

uint8_t widenDifference(uint8_t d, uint8_t zero) {
  const int v = zero + (d - zero) * 255 / 224;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace quelm
