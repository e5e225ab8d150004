// The per-line sync (F-Run off): every line waits for its own sync pulse and restarts at its
// end, with a sub-sample phase correction.
#pragma once

#include <cstdint>

namespace quelm {

// A level in the sync band: about 1350 Hz down to 985 Hz.
inline bool inSyncBand(uint16_t level) { return level > 384 && level < 501; }

// One step; true when a sync pulse has just ended.
bool lineSyncStep();

}  // namespace quelm
