// The VIS bytes the receiver accepts (the code with its parity bit) and the mode each selects.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr uint8_t kNoMode = 0xFF;

// The mode a received VIS byte selects, or kNoMode.
uint8_t modeOfVisByte(uint8_t byte);

}  // namespace quelm
