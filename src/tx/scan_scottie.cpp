// Scottie (S1 to S4, DX): green, blue, sync with porch, red. The picture starts with the green
// scan of row 0, and row 0's red is sent as mid-grey.
#include "tx/progress_marker.h"
#include "tx/schedule_steps.h"
#include "tx/tone_divisors.h"

namespace quelm {

void sendScottie(const ModeDescriptor& mode) {
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const uint16_t stretch = stretchColumnOf(mode);
  for (s.txRow = 0;;) {
    s.rowScanned = true;
    beginScan(mode);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      stretchAt(stretch);
      keepPixel(r.lineRed, r.lineGreen, r.lineBlue, s.column, txPixel(s.column));
      pixelSlot(r.lineGreen[s.column]);
    }
    beginScan(mode);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      stretchAt(stretch);
      pixelSlot(r.lineBlue[s.column]);
      if (s.txRow != 0) markPixel(s.lineStep);
    }
    s.column = 0;
    if (syncState(mode, mode.syncSlots, kToneSync, {{mode.porchSlot, kToneLeader}}, s.txRow)) return;
    beginScan(mode);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      const uint16_t x = s.column;
      stretchAt(stretch);
      const uint8_t v = s.txRow == 0 ? 128 : r.lineRed[x];
      pixelSlot(v);
      r.shownRed[x] = v;
      r.shownGreen[x] = r.lineGreen[x];
      r.shownBlue[x] = r.lineBlue[x];
    }
    s.txRow = static_cast<uint16_t>(s.txRow + s.lineStep);
    if (s.txRow >= 255) {
      restoreRow(static_cast<uint16_t>(s.txRow - s.lineStep), s.xStep);
      return;
    }
  }
}

}  // namespace quelm
