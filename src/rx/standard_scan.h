// Where the Martin and Scottie line decoders sample the colour scans, chosen when the mode is
// loaded: the station's own line (three scans of the mode table's pixel time and columns, then
// the gap) or the standard line, whose scans hold the published 320 columns, with a porch before
// the first scan and a separator before each of the others.
#pragma once

#include <cstdint>

#include "modes/mode_descriptor.h"

namespace quelm {

// Lengths in timer counts.
struct StandardScan {
  bool standard = false;
  uint16_t columns = 0;        // samples of a scan
  uint16_t pixelTime = 0;      // the pixel samples of a scan
  uint16_t stretchColumn = 0;  // from this column on the samples last a count longer
  uint16_t separator = 0;      // skipped before the second and the third scan
  uint16_t porch = 0;          // skipped from the end of the line gap to the first scan
};

// The scans of Scottie mode m (its fields `mode`), in the standard line or the station's own.
StandardScan scottieScan(int m, const ModeDescriptor& mode, bool standard);
// The same for Martin mode m: the standard line for M1 and M3 (320 columns a scan).
StandardScan martinScan(int m, const ModeDescriptor& mode, bool standard);

}  // namespace quelm
