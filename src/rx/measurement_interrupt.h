// The receiver's handler for the frequency-measuring input (platform/frequency_demodulator.h),
// which stands in the place of the edge handler: whenever the input signals new measurements,
// every sample interval that has ended gets the mean half period the input measured over it,
// and goes through the same level conversion and decoder as the edge timing's samples.
#pragma once

namespace quelm {

void measurementInterrupt();

}  // namespace quelm
