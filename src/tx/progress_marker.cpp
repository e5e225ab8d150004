/*
 * Draws the marker straight over the picture and undoes it from the pixel rows the scan code keeps
 * in the schedule.
 */
#include "tx/progress_marker.h"

#include "core/mode_records.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "modes/mode_table.h"
#include "tx/transmitter_state.h"

namespace quelm {

namespace {

// Keeps x | 2 at 315 or below.
constexpr uint16_t kMarkerEnd = 316;

void repair(int x, int row, const TxRow& red, const TxRow& green, const TxRow& blue) {
  PutPixel(x, pictureScreenRow(row), red[x], green[x], blue[x]);
}

}  // namespace

// Column 4 repairs column 6, which the scan has not reached, so the shown rows still hold the
// earlier row there.
void markPixel(uint16_t minimumRow) {
  const ScheduleState& s = transmitter().schedule;
  const uint16_t x = s.column;
  if (x >= kMarkerEnd) return;
  if (x & 2)
    PutPixel(x, pictureScreenRow(s.txRow), 255, 64, 0);
  else if (s.txRow > minimumRow)
    repair(x | 2, s.txRow - s.lineStep, s.rows.shownRed, s.rows.shownGreen, s.rows.shownBlue);
}

// At the Scottie sync the shown rows still hold the row before; the line rows already hold the
// marked one.
void restoreRow(uint16_t row, uint16_t step) {
  const ScheduleState& s = transmitter().schedule;
  if (s.txRow == 0) return;
  const bool scottie = modeDescriptor(s.mode).scanType == kScanScottie;
  const TxRows& r = s.rows;
  for (uint16_t x = 0; x < kMarkerEnd; x = static_cast<uint16_t>(x + step)) {
    if (x & 2) continue;
    if (scottie)
      repair(x | 2, row, r.lineRed, r.lineGreen, r.lineBlue);
    else
      repair(x | 2, row, r.shownRed, r.shownGreen, r.shownBlue);
  }
}

}  // namespace quelm
