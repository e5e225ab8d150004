/*
 * Takes one sample a call and carries the search in the shared sync state. Phase 1 records the
 * highest window sum and its position; phase 2 locks if the sum comes near that peak again at the
 * same position. A second strong place elsewhere in the period forbids the lock.
 */
#include "rx/lock_search.h"

#include "rx/receiver_state.h"
#include "rx/sync_track.h"
#include "rx/sync_window.h"

namespace quelm {

bool lockSearchStep() {
  Receiver& r = receiver();
  SyncState& s = r.sync;
  DecoderState& dec = r.decoder;
  DemodulatorState& d = r.demod;
  const ModeDescriptor& m = r.mode;
  updateSyncWindow(m.syncUsesFiltered ? d.filteredLevel : d.rawLevel);
  ++s.searchPos;
  ++dec.sampleCounter;
  if (dec.sampleCounter == m.pixelCount && s.searchPos != m.searchLineSamples) {
    dec.sampleCounter = 0;
    d.sampleInterval = m.pixelTime;
  }
  const uint16_t nearPeak = static_cast<uint16_t>(s.peakValue - s.lockTolerance);
  if (s.searchPhase == 1) {
    if (s.windowSum > s.peakSum) {
      s.peakSum = s.peakValue = s.windowSum;
      s.peakPos = s.searchPos;
      s.rivalSeen = 0;
    }
    // Rivals after the peak are sought here, those before it in phase 2: with peakPos 300 and
    // syncSlots 20, from 321 on and below 280.
    if (s.searchPos > static_cast<uint16_t>(s.peakPos + m.syncSlots) &&
        s.windowSum > static_cast<uint16_t>(s.peakValue - s.lockTolerance))
      s.rivalSeen = 1;
  } else if (s.searchPhase == 2) {
    // The first test guards the subtraction: peakPos 10 less syncSlots 20 would wrap to 65526.
    if (m.syncSlots < s.peakPos && s.peakPos < m.searchLineSamples &&
        s.searchPos < static_cast<uint16_t>(s.peakPos - m.syncSlots) && s.windowSum > nearPeak)
      s.rivalSeen = 1;
    if (s.searchPos == s.peakPos) {
      dec.sampleCounter = 0;
      s.searchPos = 0;
      d.sampleInterval = m.pixelTime;
      s.searchPhase = 1;
      const bool locked = s.rivalSeen == 0 && s.windowSum > nearPeak;
      s.peakValue = 0;
      s.peakPos = 0xFF00;
      if (locked) {
        postLamp(kLampSync, 1);
        noteLock();
        return true;
      }
    }
  }
  // peakSum is cleared for the next maximum, while peakValue and peakPos stay for phase 2 to
  // compare.
  if (s.searchPos >= m.syncSlots + m.searchLineSamples) {
    if (s.searchPhase < 2) ++s.searchPhase;
    d.sampleInterval = m.pixelTime;
    dec.sampleCounter = 0;
    s.searchPos = 0;
    s.peakSum = 0;
    return false;
  }
  if (dec.sampleCounter == m.stretchColumn)
    ++d.sampleInterval;
  else if (s.searchPos == m.searchLineSamples)
    d.sampleInterval = m.syncSlotTime;
  return false;
}

}  // namespace quelm
