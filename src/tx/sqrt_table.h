// Square roots for the divisor blend: entry i is 100 x the square root of i, rounded to the
// nearest integer (0, 100, 141, 173, 200 ... 995, 1000).
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

extern const std::array<uint16_t, 101> sqrtTable;

}  // namespace quelm
