// The tone of every brightness value: timer divisors from 795 (black, 1500 Hz) to 519 (white,
// 2300 Hz), about 1,193,180 / (1500 + 800 v / 255).
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

extern const std::array<uint16_t, 256> toneDivisors;
// The divisor nearest each level's tone, 1,193,180 / (1500 + 800 v / 255) rounded, for the lines
// sent as today's stations send them: the station's own table is up to a level and a half off,
// more than a standard signal allows at short pixels.
extern const std::array<uint16_t, 256> exactToneDivisors;

// The fixed tones of the schedule.
inline constexpr uint16_t kToneSync = 994;    // 1200 Hz: line sync, VIS break, start and stop bits
inline constexpr uint16_t kToneBlack = 795;   // 1500 Hz: black, porch, the initial tone
inline constexpr uint16_t kToneLeader = 627;  // 1900 Hz: VIS leader, Scottie and SC-1 porch
inline constexpr uint16_t kToneWhite = 519;   // 2300 Hz: white slot, Robot separator before B-Y
inline constexpr uint16_t kToneVisOne = 1084;   // 1100 Hz
inline constexpr uint16_t kToneVisZero = 917;   // 1300 Hz

}  // namespace quelm
