/*
 * Looks back into the receive input by absolute count times. Both measurements return 0 for a
 * window that is empty, ends in the future or starts 4e9 counts or more ago.
 */
#include "rx/measured_tone.h"

#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/receiver_state.h"

namespace quelm {

double heardHz(double from, double to) {
  const double now = static_cast<double>(platform::virtualCounter().now);
  if (from >= to || to > now || now - from >= 4e9) return 0;
  const double p = platform::measuredHalfPeriodAt(from, to);
  // A cycle is two half periods: a mean of 1/2400 s reads 1200 Hz.
  return p > 0 ? platform::kCountsPerSecond / 2.0 / p : 0;
}

double heardTonePower(double from, double to, double hz) {
  const double now = static_cast<double>(platform::virtualCounter().now);
  if (from >= to || to > now || now - from >= 4e9) return 0;
  // Passed as ages before now, the older first; the 4e9 limit keeps both below 2^32.
  return platform::measuredTonePower(static_cast<uint32_t>(now - from), static_cast<uint32_t>(now - to), hz);
}

double audioPosition(double count) {
  const platform::ReceiveInput& in = platform::receiveInput();
  return in.originPosition + (count - static_cast<double>(in.origin)) / in.countsPerSample;
}

double countsPerAudioSample() { return platform::receiveInput().countsPerSample; }

}  // namespace quelm
