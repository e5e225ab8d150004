#include "tx/sqrt_table.h"

namespace quelm {

namespace {

// The nearest integer to the square root of n: the integer root r, raised by one when n lies
// beyond (r + 1/2)^2 = r^2 + r + 1/4, that is when n - r^2 > r.
constexpr uint16_t roundedRoot(uint32_t n) {
  uint32_t r = 0;
  while ((r + 1) * (r + 1) <= n) ++r;
  return static_cast<uint16_t>(n - r * r > r ? r + 1 : r);
}

constexpr std::array<uint16_t, 101> makeSqrtTable() {
  std::array<uint16_t, 101> t{};
  for (uint32_t i = 0; i < t.size(); ++i) t[i] = roundedRoot(10000 * i);
  return t;
}

}  // namespace

const std::array<uint16_t, 101> sqrtTable = makeSqrtTable();

}  // namespace quelm
