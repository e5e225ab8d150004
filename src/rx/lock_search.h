// The lock search: finds the line phase once, from the position of the strongest sync energy
// in two consecutive line periods; afterwards the decoder runs free on the calibrated clock.
#pragma once

namespace quelm {

// One step; true when the line phase has just been found.
bool lockSearchStep();

}  // namespace quelm
