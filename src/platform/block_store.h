// An in-process store of numbered memory blocks with a fixed capacity, standing in for the
// PC's extended memory. Handles are 1 to 65534, so neither 0 nor 0xFFFF ever names a block.
#pragma once

#include <cstdint>

namespace quelm::platform {

enum class BlockResult : uint8_t { Done, BadHandle, BadRange };

// Frees every block and sets the capacity in KB (0: there is no store at all).
void openBlockStore(uint32_t capacityKb);
bool blockStoreOpen();

uint32_t blockStoreLargestFreeKb();
// A new zeroed block of `kb` KB; -1 when the store is closed or too full.
int blockStoreAllocate(uint32_t kb);
bool blockStoreRelease(int handle);

// Copies between a block and ordinary memory; nothing is copied unless all of it fits.
BlockResult blockStoreWrite(int handle, uint32_t offset, const void* source, uint32_t length);
BlockResult blockStoreRead(void* destination, int handle, uint32_t offset, uint32_t length);

}  // namespace quelm::platform
