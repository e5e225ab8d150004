// SC-2 180 as today's stations send it: every line a sync of 5.5225 ms, a porch of 0.5 ms at
// 1500 Hz, and red, green and blue of 235 ms each, every scan one value per column, 320 a line
// (column 318 sent twice), in the published share of the line period the mode table gives (a
// clock calibration applies), for all 256 rows of the TX window. Red's column 0 carries the
// picture, not the station's white slot.
#include "core/mode_records.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "tx/progress_marker.h"
#include "tx/standard_line.h"

namespace quelm {

namespace {

constexpr double kSyncMs = 5.5225, kPorchMs = 0.5, kScanMs = 235;

}  // namespace

void sendStandardSc2(int modeIndex) {
  const ModeDescriptor& mode = modeDescriptor(modeIndex);
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const double publishedMs = modeLinePeriod(modeIndex).publishedMs;
  auto tableLine = [](const ModeDescriptor& m) { return 3.0 * scanCounts(m) + gapCounts(m); };
  const double line = modeLinePeriod(modeIndex).sentCounts + tableLine(mode) -
                      tableLine(kDefaultModeTable[static_cast<std::size_t>(modeIndex)]);
  beginStandardLines();
  for (s.txRow = 0; s.txRow < 256; ++s.txRow) {
    LineClock clock(line / publishedMs);
    if (beginStandardLine(clock, kSyncMs, kPorchMs)) return;
    standardScan(clock, kScanMs, [&](uint16_t x) {
      s.column = x;
      keepPixel(r.lineRed, r.lineGreen, r.lineBlue, x, txPixel(x));
      return r.lineRed[x];
    });
    standardScan(clock, kScanMs, [&](uint16_t x) {
      s.column = x;
      markPixel(0);
      return r.lineGreen[x];
    });
    standardScan(clock, kScanMs, [&](uint16_t x) {
      r.shownRed[x] = r.lineRed[x];
      r.shownGreen[x] = r.lineGreen[x];
      r.shownBlue[x] = r.lineBlue[x];
      return r.lineBlue[x];
    });
  }
  endStandardLines(static_cast<uint32_t>(line / publishedMs * kScanMs / kStandardScanValues));
}

}  // namespace quelm
