// Scottie lines as today's stations send them: separator, green, separator, blue, sync, porch,
// red, with the separators and the porch 1.5 ms and the sync 9 ms long, within the line period
// the mode table gives. Transmitter and receiver divide the line the same way.
#pragma once

#include <cstdint>

#include "modes/mode_descriptor.h"

namespace quelm {

// Lengths in timer counts.
struct StandardScottieLine {
  uint16_t separator;   // also the porch
  uint16_t sync;        // takes the counts the scans leave over
  uint16_t pixel;       // pixel slots of a scan; the last `longPixels` one count longer
  uint16_t longPixels;
};

// The line of `mode` (published line period `publishedMs`) with `pixels` pixels a scan.
StandardScottieLine standardScottieLine(const ModeDescriptor& mode, double publishedMs, uint16_t pixels);

}  // namespace quelm
