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
// The input measures nothing outside 900 to 2700 Hz; the receiver's means, in its own clock's
// counts, read that 2 % wider at most (a receive clock corrected by up to 2 %, and the rounding
// of the periods summed).
inline constexpr double kLowestHeardHz = platform::kLowestMeasuredHz / 1.02;
inline constexpr double kHighestHeardHz = platform::kHighestMeasuredHz * 1.02;
// How long (counts) a mean over a window of `window` counts that reads `hz` stays above
// `level` as the window moves on, however the signal runs; 0 when it is not above. A mean's
// half period moves at most by the difference of the longest and the shortest half period
// heard times the share of the window that the moved one no longer holds. Inline, so that a
// constant level's inverse is taken once.
inline double staysAboveFor(double hz, double level, double window) {
  constexpr double kPerHalfPeriods = 1 / (1 / kLowestHeardHz - 1 / kHighestHeardHz);
  if (hz <= level) return 0;
  return window * (1 / std::max(level, kLowestHeardHz) - 1 / hz) * kPerHalfPeriods;
}
// The power of a tone of `hz` between two times (1 for the tone alone at full strength).
double heardTonePower(double from, double to, double hz);
// The audio sample position of a time.
double audioPosition(double count);
// Timer counts per audio sample at the present clock.
double countsPerAudioSample();

}  // namespace quelm
