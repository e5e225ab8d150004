// Extended memory: numbered blocks outside the program's own memory, for pictures and saved
// screen areas, over the platform's block store. A handle of -1 names no block.
#pragma once

#include <cstdint>

namespace quelm {

using XmsHandle = int;
inline constexpr XmsHandle kNoXmsHandle = -1;

// Driver error codes of a refused move.
inline constexpr int kXmsBadSourceHandle = 0xA3;
inline constexpr int kXmsBadDestinationHandle = 0xA5;
inline constexpr int kXmsBadLength = 0xA7;

// Finds the store (sized by QUELM.INI's xms_kb; 0 means none) and frees every block in it.
// Returns 1 when extended memory is there, else 0.
int XmsDetect();
// Size of the largest free block in KB; 0 without extended memory.
uint32_t XmsFreeKb();
XmsHandle XmsAlloc(uint32_t kb);
// 0 when released, 1 when refused (no such block, or no extended memory).
int XmsFree(XmsHandle handle);
// 0, or the driver's error code; XmsStore gives 1 without extended memory.
int XmsStore(XmsHandle handle, uint32_t offset, const void* source, uint32_t length);
int XmsFetch(void* destination, XmsHandle handle, uint32_t offset, uint32_t length);

// Forgets the driver and every block, as before XmsDetect.
void resetXms();

}  // namespace quelm
