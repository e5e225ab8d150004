// SC-2 (30, 60, 120, 180): sync, red, green, blue. Every red scan starts with a white slot; with
// halfRateRedBlue red and blue go for every second column only, with doubleGreen green twice.
#include "tx/progress_marker.h"
#include "tx/schedule_steps.h"
#include "tx/slot_emitter.h"
#include "tx/tone_divisors.h"

namespace quelm {

void sendSc2(const ModeDescriptor& mode) {
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const uint16_t redBlueStretch = mode.stretchColumn & ~1u;
  const uint16_t redBlueStep = mode.halfRateRedBlue ? 2 : 1;
  for (s.txRow = 0;;) {
    if (syncState(mode, mode.syncSlots, kToneSync, {}, s.txRow)) return;
    if (!beginNextRow(mode)) return;
    for (s.column = 0; s.column < mode.pixelCount; s.column = static_cast<uint16_t>(s.column + redBlueStep)) {
      const uint16_t x = s.column;
      stretchAt(redBlueStretch);
      keepPixel(r.lineRed, r.lineGreen, r.lineBlue, x, txPixel(x));
      if (x == 0)
        emitSlot(kToneWhite);
      else
        pixelSlot(r.lineRed[x]);
      // Column 319 is the partner of column 318 and already holds its value.
      if (mode.halfRateRedBlue && x + 1 < kTxColumns) keepPixel(r.lineRed, r.lineGreen, r.lineBlue, x + 1, txPixel(x + 1));
    }
    beginScan(mode);
    for (s.column = 0; s.column < mode.pixelCount; ++s.column) {
      const uint16_t x = s.column;
      stretchAt(mode.stretchColumn);
      pixelSlot(r.lineGreen[x]);
      if (mode.doubleGreen) pixelSlot(static_cast<uint8_t>((r.lineGreen[x + 1] >> 1) + (r.lineGreen[x] >> 1)));
      markPixel(s.lineStep);
    }
    beginScan(mode);
    for (s.column = 0; s.column < mode.pixelCount; s.column = static_cast<uint16_t>(s.column + redBlueStep)) {
      const uint16_t x = s.column;
      stretchAt(redBlueStretch);
      pixelSlot(r.lineBlue[x]);
      for (uint16_t c = x; c < x + redBlueStep; ++c) {
        r.shownRed[c] = r.lineRed[c];
        r.shownGreen[c] = r.lineGreen[c];
        r.shownBlue[c] = r.lineBlue[c];
      }
    }
    s.column = static_cast<uint16_t>(s.column - mode.pixelCount);
  }
}

}  // namespace quelm
