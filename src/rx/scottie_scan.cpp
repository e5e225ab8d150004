#include "rx/scottie_scan.h"

#include <algorithm>

#include "modes/mode_line_periods.h"
#include "modes/scottie_line.h"

namespace quelm {

ScottieScan scottieScan(int m, const ModeDescriptor& mode, bool standard) {
  const double publishedMs = modeLinePeriod(m).publishedMs;
  const ScottieScan own{false, mode.pixelTime, mode.stretchColumn, 0, 0};
  if (!standard || publishedMs <= 0 || mode.pixelCount == 0) return own;
  // The decoder's line keeps the table's period and its gap, which begins where blue ends; the
  // sync and porch of the standard line outlast the gap by the porch skipped before red.
  const StandardScottieLine l = standardScottieLine(mode, publishedMs, mode.pixelCount);
  if (l.pixel == 0) return own;  // a table too short for the standard line
  const int porch = std::max(0, l.sync + l.separator - static_cast<int>(gapCounts(mode)));
  return {true, l.pixel, static_cast<uint16_t>(mode.pixelCount - l.longPixels), l.separator,
          static_cast<uint16_t>(porch)};
}

}  // namespace quelm
