/*
 * Updates the sum by adding the new level and subtracting the one it overwrites.
 */
#include "rx/sync_window.h"

#include "rx/receiver_state.h"

namespace quelm {

void updateSyncWindow(uint16_t level) {
  Receiver& r = receiver();
  SyncState& s = r.sync;
  // The index may lie past the end once a shorter window is loaded.
  if (s.windowIndex >= r.mode.syncWindow || s.windowIndex >= s.syncWindowRing.size()) s.windowIndex = 0;
  s.windowSum = static_cast<uint16_t>(s.windowSum + level - s.syncWindowRing[s.windowIndex]);
  s.syncWindowRing[s.windowIndex] = level;
  if (++s.windowIndex >= r.mode.syncWindow) s.windowIndex = 0;
}

}  // namespace quelm
