// The stack of the last twenty received pictures, kept in extended memory.
#pragma once

#include <cstdint>

namespace quelm {

// One received row (320 pixels in screen format) with its number, or row -1 at a picture end.
void StoreRxRow(const uint8_t* line, int row);

// Frees every block the stack holds (the exit path).
void FreeRxStackBlocks();

}  // namespace quelm
