/*
 * Keeps zeroed byte blocks in one process-wide map from handle to bytes, with a running count of
 * the KB given out. Opening sets the capacity that allocation draws on, and release gives a
 * block's share back. Reads and writes look the handle up first, then check the whole range, so a
 * refused copy moves no bytes.
 */
#include "platform/block_store.h"

#include <cstring>
#include <map>
#include <vector>

namespace quelm::platform {

namespace {

constexpr int kLastHandle = 0xFFFE;

struct BlockStore {
  uint32_t capacityKb = 0;
  uint32_t usedKb = 0;
  int nextHandle = 1;
  std::map<int, std::vector<uint8_t>> blocks;
};

BlockStore store;

std::vector<uint8_t>* find(int handle) {
  auto it = store.blocks.find(handle);
  return it == store.blocks.end() ? nullptr : &it->second;
}

bool fits(const std::vector<uint8_t>& block, uint32_t offset, uint32_t length) {
  // Subtracting instead of adding keeps a huge offset plus length from wrapping past 32 bits. In a
  // block of 1024, offset 1000 takes 24 bytes but not 25.
  return offset <= block.size() && length <= block.size() - offset;
}

}  // namespace

void openBlockStore(uint32_t capacityKb) {
  store = BlockStore{};
  store.capacityKb = capacityKb;
}

bool blockStoreOpen() { return store.capacityKb > 0; }

uint32_t blockStoreLargestFreeKb() { return store.capacityKb - store.usedKb; }

int blockStoreAllocate(uint32_t kb) {
  // The count check also guarantees that the search below ends, since at least one handle is then
  // free. After 65534 the next handle tried is 1, so 0 is skipped.
  if (!blockStoreOpen() || kb > blockStoreLargestFreeKb() || store.blocks.size() >= kLastHandle) return -1;
  while (store.blocks.count(store.nextHandle)) store.nextHandle = store.nextHandle % kLastHandle + 1;
  const int handle = store.nextHandle;
  store.nextHandle = store.nextHandle % kLastHandle + 1;
  store.blocks[handle].assign(static_cast<std::size_t>(kb) * 1024, 0);
  store.usedKb += kb;
  return handle;
}

bool blockStoreRelease(int handle) {
  auto it = store.blocks.find(handle);
  if (it == store.blocks.end()) return false;
  // Blocks keep the size they were allocated with, so this gives back exactly the KB that were
  // counted.
  store.usedKb -= static_cast<uint32_t>(it->second.size() / 1024);
  store.blocks.erase(it);
  return true;
}

BlockResult blockStoreWrite(int handle, uint32_t offset, const void* source, uint32_t length) {
  std::vector<uint8_t>* block = find(handle);
  if (!block) return BlockResult::BadHandle;
  if (!fits(*block, offset, length)) return BlockResult::BadRange;
  if (length) std::memcpy(block->data() + offset, source, length);
  return BlockResult::Done;
}

BlockResult blockStoreRead(void* destination, int handle, uint32_t offset, uint32_t length) {
  const std::vector<uint8_t>* block = find(handle);
  if (!block) return BlockResult::BadHandle;
  if (!fits(*block, offset, length)) return BlockResult::BadRange;
  if (length) std::memcpy(destination, block->data() + offset, length);
  return BlockResult::Done;
}

}  // namespace quelm::platform
