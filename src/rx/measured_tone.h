// What the frequency-measuring input heard, for the parts of the receiver that look back at
// the signal (sync track, frequency offset, VIS header): times are absolute counts of the receive
// clock, at most a second or so before the present.
#pragma once

#include <algorithm>

#include "platform/frequency_demodulator.h"

namespace quelm {

// The mean frequency (Hz) between two times, as the input heard it (retuned by the offset
// measured); 0 when there was no signal.
double heardHz(double from, double to);
// How long (counts) a mean over a window of `window` counts that reads `hz` stays above
// `level` as the window moves on, however the signal runs; 0 when it is not above. The input
// measures nothing outside 900 to 2700 Hz, so a mean's half period moves at most by their
// half periods' difference times the share of the window that the moved one no longer holds.
// Inline, so that a constant level's inverse is taken once.
inline double staysAboveFor(double hz, double level, double window) {
  // The input's limits, a tenth of a hertz wider for the rounding of the periods it sums.
  constexpr double kLowestHz = platform::kLowestMeasuredHz - 0.1, kHighestHz = platform::kHighestMeasuredHz + 0.1;
  constexpr double kPerHalfPeriods = 1 / (1 / kLowestHz - 1 / kHighestHz);
  if (hz <= level) return 0;
  return window * (1 / std::max(level, kLowestHz) - 1 / hz) * kPerHalfPeriods;
}
// The power of a tone of `hz` between two times (1 for the tone alone at full strength).
double heardTonePower(double from, double to, double hz);
// The audio sample position of a time.
double audioPosition(double count);
// Timer counts per audio sample at the present clock.
double countsPerAudioSample();

}  // namespace quelm
