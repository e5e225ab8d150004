// Where the Scottie line decoder samples the colour scans, chosen when the mode is loaded: the
// station's own line (three scans of the mode table's pixel time, then the gap) or the standard
// line, whose shorter scans have a porch before red and a separator before green and blue.
#pragma once

#include <cstdint>

#include "modes/mode_descriptor.h"

namespace quelm {

// Lengths in timer counts.
struct ScottieScan {
  bool standard = false;
  uint16_t pixelTime = 0;      // the pixel samples of a scan
  uint16_t stretchColumn = 0;  // from this column on the samples last a count longer
  uint16_t separator = 0;      // skipped before green and before blue
  uint16_t porch = 0;          // skipped from the end of the line gap to red
};

// The scans of Scottie mode m (its fields `mode`), in the standard line or the station's own.
ScottieScan scottieScan(int m, const ModeDescriptor& mode, bool standard);

}  // namespace quelm
