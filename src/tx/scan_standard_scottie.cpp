// Scottie lines as today's stations send them: a sync pulse before the first line, then every
// line as separator, green, separator, blue, sync, porch, red, with the separators, sync and
// porch in their published lengths (1.5, 9 and 1.5 ms) and the scans taking the rest of the line
// period the mode table gives, for all 256 rows of the TX window. Row 0 carries its own red.
// A scan of the TX window's 319 columns goes out in the published 320, the last column twice,
// so that a standard receiver's columns meet the window's across the whole scan.
#include "core/mode_records.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "modes/scottie_line.h"
#include "tx/progress_marker.h"
#include "tx/standard_line.h"
#include "tx/schedule_steps.h"
#include "tx/tone_divisors.h"
#include "tx/tx_keys.h"

namespace quelm {

namespace {

uint16_t pixelLength(const StandardScottieLine& l, uint16_t slot, uint16_t pixels) {
  return static_cast<uint16_t>(l.pixel + (slot >= pixels - l.longPixels ? 1 : 0));
}

}  // namespace

void sendStandardScottie(int modeIndex) {
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const uint16_t columns = static_cast<uint16_t>((kTxColumns + s.xStep - 1) / s.xStep);
  const bool published = columns == kTxColumns;
  const uint16_t pixels = static_cast<uint16_t>(published ? kTxColumns + 1 : columns);
  const StandardScottieLine l =
      standardScottieLine(modeDescriptor(modeIndex), modeLinePeriod(modeIndex).publishedMs, pixels);
  // The published scan's last slot repeats the window's last column.
  auto lastAgain = [&](const TxRow& row) {
    if (published) requestTone(toneDivisors[row[kTxColumns - 1]], pixelLength(l, kTxColumns, pixels));
  };
  beginStandardLines();
  requestTone(kToneSync, l.sync);
  for (s.txRow = 0;;) {
    s.rowScanned = true;
    requestTone(kToneBlack, l.separator);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      keepPixel(r.lineRed, r.lineGreen, r.lineBlue, s.column, txPixel(s.column));
      requestTone(toneDivisors[r.lineGreen[s.column]], pixelLength(l, s.column / s.xStep, pixels));
    }
    lastAgain(r.lineGreen);
    requestTone(kToneBlack, l.separator);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      requestTone(toneDivisors[r.lineBlue[s.column]], pixelLength(l, s.column / s.xStep, pixels));
      if (s.txRow != 0) markPixel(s.lineStep);
    }
    lastAgain(r.lineBlue);
    requestTone(kToneSync, l.sync);
    if (pollTxKeys()) {
      abandonPicture(s.txRow);
      return;
    }
    requestTone(kToneBlack, l.separator);
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      const uint16_t x = s.column;
      requestTone(toneDivisors[r.lineRed[x]], pixelLength(l, x / s.xStep, pixels));
      r.shownRed[x] = r.lineRed[x];
      r.shownGreen[x] = r.lineGreen[x];
      r.shownBlue[x] = r.lineBlue[x];
    }
    lastAgain(r.lineRed);
    s.txRow = static_cast<uint16_t>(s.txRow + s.lineStep);
    if (s.txRow >= 256) {
      restoreRow(static_cast<uint16_t>(s.txRow - s.lineStep), s.xStep);
      break;
    }
  }
  // Three requests more, so that the last red pixels are heard before the output goes off.
  for (int i = 0; i < 3; ++i) requestTone(kToneBlack, l.pixel);
}

}  // namespace quelm
