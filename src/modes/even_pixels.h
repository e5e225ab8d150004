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

// evenPixelCounts(m, x) by the whole counts and a running remainder while x follows the pixel
// asked for before (two divisions a scan instead of two a pixel, for the receiver's every sample);
// any other x, or another scan length, starts it afresh.
class EvenPixelSteps {
 public:
  uint16_t counts(const ModeDescriptor& m, unsigned x) {
    const uint32_t scan = scanCounts(m), parts = m.pixelCount ? m.pixelCount : 1;
    if (x != next_ || scan != scan_ || parts != parts_) {
      scan_ = scan;
      parts_ = parts;
      whole_ = scan / parts;
      remainder_ = scan % parts;
      carried_ = static_cast<uint32_t>(uint64_t{x} * scan % parts);
    }
    next_ = x + 1;
    carried_ += remainder_;
    const bool longer = carried_ >= parts_;
    if (longer) carried_ -= parts_;
    return static_cast<uint16_t>(whole_ + (longer ? 1 : 0));
  }

 private:
  uint32_t scan_ = 0, parts_ = 0, whole_ = 0, remainder_ = 0, carried_ = 0;
  unsigned next_ = 0;
};

}  // namespace quelm
