// The signal's frequency offset as the receiver measures it, for the waterfall's mark.
#pragma once

namespace quelm {

// Hz the signal lies off its tones (positive: high); 0 while the receiver measures none
// (on_air = original).
double receiverFrequencyOffsetHz();

}  // namespace quelm
