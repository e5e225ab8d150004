#include "rx/standard_scan.h"

#include <algorithm>
#include <cmath>

#include "modes/mode_line_periods.h"
#include "modes/scottie_line.h"

namespace quelm {

namespace {

// The columns of a standard scan: the published 320 where the table scans 319, else the table's
// (the modes that send a pixel for two columns).
uint16_t standardColumns(const ModeDescriptor& mode) { return mode.pixelCount == 319 ? 320 : mode.pixelCount; }

StandardScan ownScan(const ModeDescriptor& mode) {
  return {false, mode.pixelCount, mode.pixelTime, mode.stretchColumn, 0, 0};
}

// A standard scan of `scan` counts over the mode's standard columns.
StandardScan scanOf(const ModeDescriptor& mode, uint32_t scan, uint32_t separator, uint32_t porch) {
  const uint16_t columns = standardColumns(mode);
  return {true, columns, static_cast<uint16_t>(scan / columns), static_cast<uint16_t>(columns - scan % columns),
          static_cast<uint16_t>(separator), static_cast<uint16_t>(porch)};
}

constexpr double kMartinSeparatorMs = 0.572;  // also the porch after the sync
constexpr double kMartinSyncMs = 4.862;

}  // namespace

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

}  // namespace quelm
