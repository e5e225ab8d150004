// The divisor of a half period that starts under one tone and ends under the next.
#pragma once

#include <cstdint>

namespace quelm {

// `oldShare` counts of the coming half period lie under `oldDivisor`, the rest under
// `newDivisor`. The result D solves D^2 - b D + c (b - a) = 0 (D is the time-weighted mean of
// both divisors over D itself), with integers only and the square root from sqrtTable, which
// lowers a blended divisor by a few counts. With c >= a the old divisor comes back unchanged.
uint16_t blendDivisor(uint16_t oldDivisor, uint16_t newDivisor, uint32_t oldShare);
// The same root taken exactly and rounded to the nearest count, so that a steady tone
// (a = b) keeps its divisor.
uint16_t exactBlendDivisor(uint16_t oldDivisor, uint16_t newDivisor, uint32_t oldShare);

}  // namespace quelm
