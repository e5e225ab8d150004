/*
 * Passes block requests to the platform's store and turns its answers into driver-style codes. One
 * flag, set by XmsDetect, decides whether sizing, allocating, releasing and storing reach the
 * store; until it is set they answer as if there were no extended memory.
 */
#include "core/xms.h"

#include "platform/block_store.h"
#include "platform/settings.h"

namespace quelm {

namespace {

struct XmsState {
  bool driverFound = false;
};

XmsState xms;

// badHandle lets one mapping serve both directions, since the refused handle is the destination of
// a store but the source of a fetch.
int moveResult(platform::BlockResult result, int badHandle) {
  switch (result) {
    case platform::BlockResult::Done: return 0;
    case platform::BlockResult::BadHandle: return badHandle;
    case platform::BlockResult::BadRange: return kXmsBadLength;
  }
  return kXmsBadLength;
}

}  // namespace

int XmsDetect() {
  const int kb = platform::platformSettings().xmsKilobytes;
  // A negative setting would become a huge unsigned size, so it is passed on as 0.
  platform::openBlockStore(kb > 0 ? static_cast<uint32_t>(kb) : 0);
  xms.driverFound = platform::blockStoreOpen();
  return xms.driverFound ? 1 : 0;
}

uint32_t XmsFreeKb() { return xms.driverFound ? platform::blockStoreLargestFreeKb() : 0; }

XmsHandle XmsAlloc(uint32_t kb) { return xms.driverFound ? platform::blockStoreAllocate(kb) : kNoXmsHandle; }

// The conditional takes the whole && expression, so a missing driver and a refused release both
// give 1.
int XmsFree(XmsHandle handle) { return xms.driverFound && platform::blockStoreRelease(handle) ? 0 : 1; }

int XmsStore(XmsHandle handle, uint32_t offset, const void* source, uint32_t length) {
  if (!xms.driverFound) return 1;
  return moveResult(platform::blockStoreWrite(handle, offset, source, length), kXmsBadDestinationHandle);
}

int XmsFetch(void* destination, XmsHandle handle, uint32_t offset, uint32_t length) {
  return moveResult(platform::blockStoreRead(destination, handle, offset, length), kXmsBadSourceHandle);
}

void resetXms() {
  xms = XmsState{};
  platform::openBlockStore(0);
}

}  // namespace quelm
