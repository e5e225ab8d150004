// The timing corrections of the clock calibration: from the slant of a line laid along a
// received edge (its column at the RX window's top and bottom row) to new slot lengths in
// the working mode table.
#pragma once

#include <cstdint>

namespace quelm {

// Changes the mean slot length of a scan of `mode`, pixelTime + 1 - stretchColumn / h, by
// amount / h counts: shorter when `shorten`, longer otherwise. stretchColumn never ends at 0.
void correctModeTiming(int mode, bool shorten, uint32_t amount, uint16_t h);

// Corrects the current mode alone. A bottom end left of the top end shortens the slots, one
// right of it lengthens them; a vertical line changes nothing.
void calibrateThisMode(int top, int bottom);

// The main calibration, made in Martin M1 or Scottie S1 (the current mode): the reference
// mode's line period error, as a proportion, is applied to every picture mode 0 to 23.
void calibrateAllModes(int top, int bottom);

}  // namespace quelm
