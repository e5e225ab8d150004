// Robot 36 and 72 colour as today's stations send them: 240 lines of sync 9 ms, porch 3 ms,
// luminance, then separator 4.5 ms (1500 Hz before R-Y, 2300 Hz before B-Y), porch 1.5 ms at
// 1900 Hz and a colour difference: R-Y and B-Y by turns in Robot 36 (88 and 44 ms), both in
// Robot 72 (138 and 69 ms each). Every scan carries one value per column, 320 a line (column 318
// sent twice), in the published share of the line period the mode table gives, each value at the
// divisor nearest its published tone. Luminance and the colour differences take the published
// weights and scales, rounded; in Robot 36 each difference is the mean over the line and the
// other line of its pair. Rows 14 to 253 of the TX window are sent. The b/w modes with a
// published timing (12, 24 and 36 s) go out as those stations send them too: their lines of a
// 1200 Hz sync (7 ms in Robot 12, else 12 ms) and the luminance scan, 320 values, in the
// published share of the table's line.
#include <cmath>

#include "core/mode_records.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "tx/progress_marker.h"
#include "tx/standard_line.h"

namespace quelm {

namespace {

constexpr uint16_t kFirstRow = 14;
constexpr uint16_t kLines = 240;
constexpr double kSyncMs = 9, kPorchMs = 3, kSeparatorMs = 4.5, kChromaPorchMs = 1.5;

uint8_t standardLuminance(const TxPixel& p) {
  return static_cast<uint8_t>((299u * p.r + 587u * p.g + 114u * p.b + 500u) / 1000u);
}
uint8_t studioLuminance(uint8_t y) { return static_cast<uint8_t>(16 + (y * 219 + 127) / 255); }
uint8_t studioDifference(uint8_t d) {
  return static_cast<uint8_t>(128 + ((d - 128) * 224 + (d >= 128 ? 127 : -127)) / 255);
}

// 128 + (R - Y) / 1.402 or 128 + (B - Y) / 1.772 of column x, rounded; with `pairRow` the mean
// over the row being sent (as kept before the progress marker went over it) and that row.
uint8_t columnDifference(uint16_t x, const uint16_t* pairRow, bool blue) {
  const TxRows& r = transmitter().schedule.rows;
  int difference = 0, count = 0;
  auto add = [&](const TxPixel& p) {
    difference += 1000 * (blue ? p.b : p.r) - (299 * p.r + 587 * p.g + 114 * p.b);
    ++count;
  };
  add({r.shownRed[x], r.shownGreen[x], r.shownBlue[x]});
  if (pairRow) add(txPixel(x, *pairRow));
  const double value = 128 + difference / (1000.0 * count * (blue ? 1.772 : 1.402));
  return static_cast<uint8_t>(std::lround(value < 0 ? 0 : value > 255 ? 255 : value));
}

}  // namespace

void sendStandardRobot(int modeIndex) {
  const ModeDescriptor& mode = modeDescriptor(modeIndex);
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const bool alternating = mode.scanType == kScanRobotAlt;
  const double publishedMs = modeLinePeriod(modeIndex).publishedMs;
  const double luminanceMs = alternating ? 88 : 138, chromaMs = alternating ? 44 : 69;
  // The line the mode table gives, so that a clock calibration applies: the default line moved
  // by as much as the table's slots move it (the luminance scan, colour differences of half as
  // many slots, the sync and the separators).
  const int chromaScans = alternating ? 1 : 2;
  auto tableLine = [&](const ModeDescriptor& m) {
    return static_cast<double>(scanCounts(m)) * (1 + chromaScans / 2.0) + gapCounts(m) +
           static_cast<double>(chromaScans) * m.separatorSlots * m.syncSlotTime;
  };
  const double line = modeLinePeriod(modeIndex).sentCounts + tableLine(mode) -
                      tableLine(kDefaultModeTable[static_cast<std::size_t>(modeIndex)]);
  const uint16_t grey = toneDivisors[128];
  auto luminance = [&](uint16_t x) {
    s.column = x;
    const TxPixel p = txPixel(x);
    const uint8_t y = standardLuminance(p);
    keepPixel(r.shownRed, r.shownGreen, r.shownBlue, x, p);
    markPixel(kFirstRow);
    return s.studioLevels ? studioLuminance(y) : y;
  };
  beginStandardLines();
  for (s.txRow = kFirstRow; s.txRow < kFirstRow + kLines; s.txRow = static_cast<uint16_t>(s.txRow + s.lineStep)) {
    LineClock clock(line / publishedMs);
    if (beginStandardLine(clock, kSyncMs, kPorchMs)) return;
    standardScan(clock, luminanceMs, luminance);
    const bool blueOnly = alternating && (s.txRow - kFirstRow) % 2 == 1;
    for (const bool blue : {false, true}) {
      if (alternating && blue != blueOnly) continue;
      // The other line of the pair: after the red line, before the blue one.
      const uint16_t pairRow = static_cast<uint16_t>(blue ? s.txRow - 1 : s.txRow + 1);
      requestTone(blue ? kToneWhite : kToneBlack, clock.part(kSeparatorMs));
      requestTone(grey, clock.part(kChromaPorchMs));
      standardScan(clock, chromaMs, [&](uint16_t x) {
        const uint8_t d = columnDifference(x, alternating ? &pairRow : nullptr, blue);
        return s.studioLevels ? studioDifference(d) : d;
      });
    }
  }
  endStandardLines(static_cast<uint32_t>(line / publishedMs * chromaMs / kStandardScanValues));
}

void sendStandardRobotMonochrome(int modeIndex) {
  const ModeDescriptor& mode = modeDescriptor(modeIndex);
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const double publishedMs = modeLinePeriod(modeIndex).publishedMs;
  const double syncMs = modeIndex == 17 ? 7 : 12;
  auto tableLine = [](const ModeDescriptor& m) { return static_cast<double>(scanCounts(m)) + gapCounts(m); };
  const double line = modeLinePeriod(modeIndex).sentCounts + tableLine(mode) -
                      tableLine(kDefaultModeTable[static_cast<std::size_t>(modeIndex)]);
  // As the station's own b/w lines, the first sends the row after TX row 13.
  const uint16_t firstRow = static_cast<uint16_t>(13 + s.lineStep);
  auto luminance = [&](uint16_t x) {
    s.column = x;
    const TxPixel p = txPixel(x);
    keepPixel(r.shownRed, r.shownGreen, r.shownBlue, x, p);
    markPixel(firstRow);
    return standardLuminance(p);
  };
  beginStandardLines();
  for (s.txRow = firstRow; s.txRow < firstRow + mode.lineCount * s.lineStep;
       s.txRow = static_cast<uint16_t>(s.txRow + s.lineStep)) {
    LineClock clock(line / publishedMs);
    if (beginStandardLine(clock, syncMs, 0)) return;
    standardScan(clock, publishedMs - syncMs, luminance);
  }
  endStandardLines(static_cast<uint32_t>(line / publishedMs * (publishedMs - syncMs) / kStandardScanValues));
}

}  // namespace quelm
