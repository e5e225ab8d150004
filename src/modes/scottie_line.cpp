/*
 * Splits a line into separator, sync and pixel slots in timer counts, so that the parts add up to
 * the whole line.
 */
#include "modes/scottie_line.h"

#include <cmath>

namespace quelm {

namespace {
constexpr double kSeparatorMs = 1.5;
constexpr double kSyncMs = 9.0;
}  // namespace

StandardScottieLine standardScottieLine(const ModeDescriptor& mode, double publishedMs, uint16_t pixels) {
  const uint32_t line = 3 * scanCounts(mode) + gapCounts(mode);
  const double countsPerMs = line / publishedMs;
  const auto separator = static_cast<uint32_t>(std::lround(kSeparatorMs * countsPerMs));
  const auto scan = static_cast<uint32_t>((line - 3 * separator - std::lround(kSyncMs * countsPerMs)) / 3);
  // Since scan was rounded down, sync comes out as its own rounded length plus 0 to 2 spare
  // counts.
  return {static_cast<uint16_t>(separator), static_cast<uint16_t>(line - 3 * separator - 3 * scan),
          static_cast<uint16_t>(scan / pixels), static_cast<uint16_t>(scan % pixels)};
}

}  // namespace quelm
