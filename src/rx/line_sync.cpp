/*
 * Looks for a sync pulse one sample at a time: the level must enter the sync band, then fall to
 * 384 or below after enough sync samples, before a line may start.
 */
#include "rx/line_sync.h"

#include "rx/picture_end.h"
#include "rx/receiver_state.h"

namespace quelm {

bool lineSyncStep() {
  Receiver& r = receiver();
  DecoderState& dec = r.decoder;
  DemodulatorState& d = r.demod;
  SyncState& s = r.sync;
  const ModeDescriptor& m = r.mode;
  if (++dec.sampleCounter >= dec.gapEnd) {
    dec.sampleCounter = 0;
    d.sampleInterval = m.pixelTime;
    const uint8_t old = s.missCounter++;
    // After a sync at row 10 the counter restarts at 10, so the lamp changes on the fifth wrap,
    // when old is 14.
    if (old > s.rowAtSync + 3) postLamp(kLampSync, 2);
    if (endPictureWithoutSync()) return false;
  }
  if (dec.decoderState == 1) {
    if (inSyncBand(d.filteredLevel)) dec.decoderState = 2;
    return false;
  }
  if (dec.decoderState == 2 && d.filteredLevel <= 384) {
    if (s.syncCount > m.minSyncSamples) {
      // Level 380 gives 4 times the gain, capped at one sample interval.
      uint16_t correction = static_cast<uint16_t>((384 - d.filteredLevel) * m.syncPhaseGain);
      if (correction > d.sampleInterval) correction = d.sampleInterval;
      d.sampleEnd += correction;
      s.syncCount = 0;
      s.rowAtSync = s.missCounter = static_cast<uint8_t>(dec.rowCounter);
      postLamp(kLampSync, 1);
      return true;
    }
    dec.decoderState = 1;
    s.syncCount = 0;
  }
  return false;
}

}  // namespace quelm
