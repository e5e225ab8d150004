// What a real sender adds to a test signal: a sample clock that runs off its nominal rate.
#pragma once

#include <vector>

namespace quelm::testing {

// The signal as a sender whose sample clock runs `ppm` parts per million fast plays it at the
// nominal rate: every duration shorter (and every tone higher) by that much. Resampled with
// cubic interpolation, which is exact far beyond 8 bits for the SSTV band at the test rates.
std::vector<float> withClockOffset(const std::vector<float>& samples, double ppm);

}  // namespace quelm::testing
