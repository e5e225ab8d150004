// Pixels of a scan spread evenly over its length: pixel x of a scan of mode m lasts the counts
// between the x-th and the (x + 1)-th of pixelCount equal parts of scanCounts(m), so that no
// pixel lies more than a count from where the published pixel time puts it (the stretch column
// alone would gather the longer pixels at the end of the scan, a third of a pixel off in its
// middle at PD 120).
#pragma once

#include <cstdint>

#include "modes/mode_descriptor.h"

namespace quelm {

inline uint16_t evenPixelCounts(const ModeDescriptor& m, unsigned x) {
  const uint64_t scan = scanCounts(m), n = m.pixelCount ? m.pixelCount : 1;
  return static_cast<uint16_t>((x + 1) * scan / n - x * scan / n);
}

}  // namespace quelm
