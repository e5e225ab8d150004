// The receiver's level of a half period p from 468 to 1255 timer counts (entry p - 468): the
// level of the frequency 1,193,180 / p Hz, falling linearly with frequency by one step per
// 3.125 Hz (0 at 2549 Hz, 512 at 951 Hz; white 80, black 335, sync 433).
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr int kLevelTableFirst = 468;
inline constexpr int kLevelTableLast = 1255;
inline constexpr int kLevelTableSize = kLevelTableLast - kLevelTableFirst + 1;  // 788

extern const std::array<uint16_t, kLevelTableSize> kLevelTable;

}  // namespace quelm
