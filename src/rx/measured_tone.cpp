#include "rx/measured_tone.h"

#include <algorithm>

#include "platform/frequency_demodulator.h"
#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/receiver_state.h"

namespace quelm {

double heardHz(double from, double to) {
  const double now = static_cast<double>(platform::virtualCounter().now);
  if (from >= to || to > now || now - from >= 4e9) return 0;
  const double p = platform::measuredHalfPeriodAt(from, to);
  return p > 0 ? platform::kCountsPerSecond / 2.0 / p : 0;
}

double staysAboveFor(double hz, double level, double window) {
  // The input's limits, a tenth of a hertz wider for the rounding of the periods it sums.
  constexpr double kLowestHz = platform::kLowestMeasuredHz - 0.1, kHighestHz = platform::kHighestMeasuredHz + 0.1;
  constexpr double kPerHalfPeriods = 1 / (1 / kLowestHz - 1 / kHighestHz);
  if (hz <= level) return 0;
  return window * (1 / std::max(level, kLowestHz) - 1 / hz) * kPerHalfPeriods;
}

double heardTonePower(double from, double to, double hz) {
  const double now = static_cast<double>(platform::virtualCounter().now);
  if (from >= to || to > now || now - from >= 4e9) return 0;
  return platform::measuredTonePower(static_cast<uint32_t>(now - from), static_cast<uint32_t>(now - to), hz);
}

double audioPosition(double count) {
  const platform::ReceiveInput& in = platform::receiveInput();
  return in.originPosition + (count - static_cast<double>(in.origin)) / in.countsPerSample;
}

double countsPerAudioSample() { return platform::receiveInput().countsPerSample; }

}  // namespace quelm
