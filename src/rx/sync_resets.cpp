/*
 * Returns the shared receiver state to its starting values; a picture reset runs the sync reset
 * first, then clears the row, VIS and phase state.
 */
#include "rx/sync_resets.h"

#include "rx/receiver_state.h"

namespace quelm {

void syncReset() {
  Receiver& r = receiver();
  SyncState& s = r.sync;
  VisState& v = r.visDecoder;
  r.decoder.sampleCounter = 0;
  // Ring, sum and index are cleared together, because the sum must stay the total of the ring's
  // levels.
  s.syncWindowRing.fill(0);
  s.windowSum = 0;
  s.windowIndex = 0;
  s.searchPos = static_cast<uint16_t>(r.mode.searchLineSamples - 100);
  s.peakPos = 0xFF00;
  r.decoder.decoderState = 1;
  v.leaderState = 1;
  s.peakSum = 0;
  s.searchPhase = 0;
  s.peakValue = 0;
  s.rivalSeen = 0;
  s.syncCount = 0;
  v.leaderCount = 0;
  v.breakCount = 0;
  v.toneEndCount = 0;
  s.rowAtSync = s.missCounter = static_cast<uint8_t>(r.decoder.rowCounter);
}

void pictureReset() {
  Receiver& r = receiver();
  // Posted only on a change, so repeated resets don't post it again.
  if (r.requests.lamp[kLampSync] != 2) postLamp(kLampSync, 2);
  syncReset();
  r.visDecoder.visState = 1;
  r.visDecoder.visSums.fill(0);
  r.decoder.sampleCounter = 0;
  r.decoder.rowCounter = 0;
  r.demod.periodSum = 0;
  r.decoder.chromaPhase = 0;
  r.decoder.pairPhase = 1;
}

}  // namespace quelm
