// Where the line decoders sample the scans, chosen when the mode is loaded: the station's own
// line (scans of the mode table's pixel time and columns, then the gap) or the standard line,
// whose scans hold the published 320 columns. Martin and Scottie have a porch before the first
// scan and a separator before each of the others; Robot has a separator (and porch) before each
// colour difference, and Robot and SC-2 180 skip what the published parts leave of the table's
// line after their last scan.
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
  uint16_t separator = 0;      // skipped before the second and the third scan (Robot: before
                               // each colour difference)
  uint16_t porch = 0;          // skipped from the end of the line gap to the first scan
  uint16_t lineEnd = 0;        // skipped from the end of the last scan to the line gap
  uint8_t gapSlots = 0;        // slots of the line gap (the table's sync slots in the own line)
  int32_t afterHeader = 0;     // Robot b/w: the first scan after a VIS header, later than the own
};

// The station's own line of `mode`.
StandardScan ownScan(const ModeDescriptor& mode);

// The scans of Scottie mode m (its fields `mode`), in the standard line or the station's own.
StandardScan scottieScan(int m, const ModeDescriptor& mode, bool standard);
// The same for Martin mode m: the standard line for M1 and M3 (320 columns a scan).
StandardScan martinScan(int m, const ModeDescriptor& mode, bool standard);
// The same for the Robot colour and monochrome modes with a published line (320 columns of
// luminance, 160 samples of each colour difference), and SC-2 180 (three scans of 320).
StandardScan robotScan(int m, const ModeDescriptor& mode, bool standard);
StandardScan sc2Scan(int m, const ModeDescriptor& mode, bool standard);

}  // namespace quelm
