/*
 * Takes the larger root of one quadratic in two ways, by a scaled table lookup and in floating
 * point.
 */
#include "tx/blend_divisor.h"

#include <cmath>

#include "tx/sqrt_table.h"

namespace quelm {

uint16_t blendDivisor(uint16_t a, uint16_t b, uint32_t c) {
  if (c >= a) return a;
  // b squared, from b shifted so that the square fits in 16 bits.
  const int32_t s = b <= 1000 ? static_cast<int32_t>(static_cast<uint16_t>((b >> 2) * (b >> 2))) * 16
                              : static_cast<int32_t>(static_cast<uint16_t>((b >> 3) * (b >> 3))) * 64;
  // The slope is kept in 16 bits, so the divisors must lie less than 8192 apart.
  const int16_t slope = static_cast<int16_t>(4 * (b - a));
  int32_t r = s - static_cast<int32_t>(slope) * static_cast<int32_t>(c);
  if (r < 0) r = 0;
  uint16_t root;
  // The branches agree when sqrtTable[n] holds 100 times the root of n. With a = b = 400, r is
  // 160000, entry 16 gives 400 and the result stays 400.
  if (r >= 1000000)
    root = static_cast<uint16_t>(2 * sqrtTable[static_cast<std::size_t>(r / 40000)]);
  else if (r >= 10000)
    root = sqrtTable[static_cast<std::size_t>(r / 10000)];
  else if (r >= 100)
    root = static_cast<uint16_t>(sqrtTable[static_cast<std::size_t>(r / 100)] / 10);
  else
    root = static_cast<uint16_t>(sqrtTable[static_cast<std::size_t>(r)] / 100);
  return static_cast<uint16_t>((b + root) / 2);
}

}  // namespace quelm

namespace quelm {

uint16_t exactBlendDivisor(uint16_t a, uint16_t b, uint32_t c) {
  if (c >= a) return a;
  const double r = static_cast<double>(b) * b - 4.0 * (static_cast<double>(b) - a) * c;
  return static_cast<uint16_t>(std::lround((b + std::sqrt(r > 0 ? r : 0)) / 2));
}

}  // namespace quelm
