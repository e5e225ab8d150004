// Martin (M1 to M4): sync, a white slot in place of column 0, green, blue, red.
#include "tx/progress_marker.h"
#include "tx/schedule_steps.h"
#include "tx/slot_emitter.h"
#include "tx/tone_divisors.h"

namespace quelm {

void sendMartin(const ModeDescriptor& mode) {
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const uint16_t stretch = stretchColumnOf(mode);
  for (s.txRow = 0; s.txRow < 256; s.txRow = static_cast<uint16_t>(s.txRow + s.lineStep)) {
    s.column = 0;
    if (syncState(mode, mode.syncSlots, kToneSync, {}, static_cast<uint16_t>(s.txRow - s.lineStep))) return;
    s.rowScanned = true;
    // Column 0 is not sent in green, but its blue and red are: keep them from the picture.
    keepPixel(r.lineRed, r.lineGreen, r.lineBlue, 0, txPixel(0));
    beginScan(mode);
    emitSlot(kToneWhite);

    beginScan(mode);
    for (s.column = s.xStep; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      keepPixel(r.lineRed, r.lineGreen, r.lineBlue, s.column, txPixel(s.column));
      pixelSlot(r.lineGreen[s.column]);
      stretchAt(stretch);
    }
    beginScan(mode);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      pixelSlot(r.lineBlue[s.column]);
      if (s.txRow != 0) markPixel(s.lineStep);
      stretchAt(stretch);
    }
    beginScan(mode);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      const uint16_t x = s.column;
      pixelSlot(r.lineRed[x]);
      r.shownRed[x] = r.lineRed[x];
      r.shownGreen[x] = r.lineGreen[x];
      r.shownBlue[x] = r.lineBlue[x];
      stretchAt(stretch);
    }
  }
  restoreRow(static_cast<uint16_t>(s.txRow - s.lineStep), s.xStep);
}

}  // namespace quelm
