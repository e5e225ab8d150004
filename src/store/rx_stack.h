// The stack of the last twenty received pictures, kept in extended memory.
#pragma once

namespace quelm {

// Frees every block the stack holds (the exit path).
void FreeRxStackBlocks();

}  // namespace quelm
