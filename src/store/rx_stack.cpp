#include "store/rx_stack.h"

namespace quelm {

// The stack is not built yet: it holds no blocks.
void StoreRxRow(const uint8_t*, int) {}
void FreeRxStackBlocks() {}

}  // namespace quelm
