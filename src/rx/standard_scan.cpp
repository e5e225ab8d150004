#include "rx/standard_scan.h"

#include <algorithm>
#include <cmath>

#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "modes/scottie_line.h"

namespace quelm {

namespace {

// The columns of a standard scan: the published 320 where the table scans 319, else the table's
// (the modes that send a pixel for two columns).
uint16_t standardColumns(const ModeDescriptor& mode) { return mode.pixelCount == 319 ? 320 : mode.pixelCount; }

// A standard scan of `scan` counts over the mode's standard columns.
StandardScan scanOf(const ModeDescriptor& mode, uint32_t scan, uint32_t separator, uint32_t porch) {
  const uint16_t columns = standardColumns(mode);
  return {true,
          columns,
          static_cast<uint16_t>(scan / columns),
          static_cast<uint16_t>(columns - scan % columns),
          static_cast<uint16_t>(separator),
          static_cast<uint16_t>(porch),
          0,
          mode.syncSlots,
          0};
}

constexpr double kMartinSeparatorMs = 0.572;  // also the porch after the sync
constexpr double kMartinSyncMs = 4.862;

// A standard line whose scans start at the end of the line gap: `scans` scans of `scanMs` over
// the mode's standard columns (SC-2 180, Robot luminance), then `differences` colour differences
// of a sample for two columns, each after a separator and porch of `separatorMs` (Robot), in the
// published share of the table's line: the default line moved by as much as the loaded table's
// slots move it, so that a clock calibration applies. What they leave of the line is the gap, in
// whole slots of the table's sync slot time, and the rest, skipped after the last scan. After
// the VIS header the first scan begins `headerMs` later than the station's own line begins it.
StandardScan scansFromLineStart(int m, const ModeDescriptor& mode, double scanMs, int scans, int differences,
                                double separatorMs, double headerMs) {
  auto tableLine = [&](const ModeDescriptor& d) {
    return scanCounts(d) * (scans + differences / 2.0) + gapCounts(d) + differences * d.separatorSlots * d.syncSlotTime;
  };
  const auto line = static_cast<uint32_t>(std::lround(
      modeLinePeriod(m).receivedCounts + tableLine(mode) - tableLine(kDefaultModeTable[static_cast<std::size_t>(m)])));
  const double countsPerMs = line / modeLinePeriod(m).publishedMs;
  StandardScan s = scanOf(mode, static_cast<uint32_t>(std::lround(scanMs * countsPerMs)), 0, 0);
  s.separator = static_cast<uint16_t>(std::lround(separatorMs * countsPerMs));
  s.afterHeader = static_cast<int32_t>(std::lround(headerMs * countsPerMs));
  // Some of these scans advance by two and stretch from an even column: every scan does here.
  s.stretchColumn = static_cast<uint16_t>(s.stretchColumn & ~1u);
  const uint32_t scan = uint32_t{s.pixelTime} * s.columns + (s.columns - s.stretchColumn);
  const uint32_t difference = uint32_t{s.pixelTime} * s.columns / 2 + (s.columns - s.stretchColumn) / 2;
  const uint32_t parts = scans * scan + differences * (s.separator + difference);
  if (parts >= line) return ownScan(mode);  // a table too short for the standard line
  s.gapSlots = static_cast<uint8_t>((line - parts) / mode.syncSlotTime);
  s.lineEnd = static_cast<uint16_t>(line - parts - uint32_t{s.gapSlots} * mode.syncSlotTime);
  return s;
}

}  // namespace

StandardScan ownScan(const ModeDescriptor& mode) {
  return {false, mode.pixelCount, mode.pixelTime, mode.stretchColumn, 0, 0, 0, mode.syncSlots, 0};
}

StandardScan scottieScan(int m, const ModeDescriptor& mode, bool standard) {
  const double publishedMs = modeLinePeriod(m).publishedMs;
  if (!standard || publishedMs <= 0 || mode.pixelCount == 0) return ownScan(mode);
  // The decoder's line keeps the table's period and its gap, which begins where blue ends; the
  // sync and porch of the standard line outlast the gap by the porch skipped before red.
  const StandardScottieLine l = standardScottieLine(mode, publishedMs, mode.pixelCount);
  if (l.pixel == 0) return ownScan(mode);  // a table too short for the standard line
  const uint32_t scan = uint32_t{l.pixel} * mode.pixelCount + l.longPixels;
  const int porch = std::max(0, l.sync + l.separator - static_cast<int>(gapCounts(mode)));
  return scanOf(mode, scan, l.separator, static_cast<uint32_t>(porch));
}

StandardScan martinScan(int m, const ModeDescriptor& mode, bool standard) {
  const double publishedMs = modeLinePeriod(m).publishedMs;
  // M2 and M4, a sample for two columns, keep the station's own line and its measured places.
  if (!standard || publishedMs <= 0 || mode.pixelCount != 319) return ownScan(mode);
  // Sync, porch, green, separator, blue, separator, red, separator in the table's line period;
  // the decoder's gap begins where red ends, so the porch skipped before green is what the last
  // separator, the sync and the porch leave over it.
  const uint32_t line = 3 * scanCounts(mode) + gapCounts(mode);
  const double countsPerMs = line / publishedMs;
  const auto separator = static_cast<uint32_t>(std::lround(kMartinSeparatorMs * countsPerMs));
  const auto syncAndPorch = static_cast<uint32_t>(std::lround((kMartinSyncMs + kMartinSeparatorMs) * countsPerMs));
  const uint32_t scan = (line - 3 * separator - syncAndPorch) / 3;
  const uint32_t gap = gapCounts(mode);
  if (gap + 3 * scan + 2 * separator > line) return ownScan(mode);
  return scanOf(mode, scan, separator, line - gap - 3 * scan - 2 * separator);
}

StandardScan robotScan(int m, const ModeDescriptor& mode, bool standard) {
  const double publishedMs = modeLinePeriod(m).publishedMs;
  if (!standard || publishedMs <= 0 || mode.pixelCount != 319) return ownScan(mode);
  // The published luminance, separator and porch, and colour difference. After a header the
  // monochrome luminance begins earlier than the station's own line has it, as measured on
  // standard signals (the first rows then lie where the sync track puts the later ones); the
  // colour modes begin where their own line does.
  switch (m) {
    case 17: return scansFromLineStart(m, mode, 93.0, 1, 0, 0, -1.0);    // Robot 12 b/w
    case 18: return scansFromLineStart(m, mode, 88.0, 1, 0, 0, -2.2);    // Robot 24 b/w
    case 19: return scansFromLineStart(m, mode, 138.0, 1, 0, 0, -2.15);  // Robot 36 b/w
    case 22: return scansFromLineStart(m, mode, 88.0, 1, 1, 4.5 + 1.5, 0);
    case 23: return scansFromLineStart(m, mode, 138.0, 1, 2, 4.5 + 1.5, 0);
    default: return ownScan(mode);
  }
}

StandardScan sc2Scan(int m, const ModeDescriptor& mode, bool standard) {
  // SC-2 30, 60 and 120 send red and blue, or green, at another rate: they keep the own line.
  const bool evenScans = !mode.halfRateRedBlue && !mode.doubleGreen;
  if (!standard || modeLinePeriod(m).publishedMs <= 0 || mode.pixelCount != 319 || !evenScans) return ownScan(mode);
  return scansFromLineStart(m, mode, 235.0, 3, 0, 0, 0);
}

}  // namespace quelm
