/*
 * Turns audio blocks into edge positions on one running sample count. The envelope, last filtered
 * value and comparator state carry over between blocks, so a crossing between two blocks is still
 * found. configure() must come first; calling it again restarts the count.
 */
#include "platform/edge_generator.h"

#include <algorithm>
#include <cmath>

namespace quelm::platform {

namespace {
// Threshold floor, so digital silence gives no edges.
constexpr double kFloor = 1e-5;
// Time constant of the mean magnitude.
constexpr double kEnvelopeSeconds = 0.004;
}  // namespace

void EdgeGenerator::configure(double sampleRate, const ComparatorSettings& settings) {
  filter_.design(sampleRate, settings.lowHz, settings.highHz);
  hysteresis_ = settings.hysteresis;
  // At 48000 samples a second this is 1 - exp(-1/192), about 0.0052.
  envelopeCoeff_ = 1.0 - std::exp(-1.0 / (kEnvelopeSeconds * sampleRate));
  envelope_ = 0;
  previous_ = 0;
  lastCrossing_ = 0;
  lastEdge_ = 0;
  state_ = -1;
  index_ = 0;
}

void EdgeGenerator::process(const float* samples, std::size_t n, std::vector<double>& edges) {
  filtered_.resize(n);
  filter_.process(samples, filtered_.data(), n);
  double prev = previous_;
  double env = envelope_;
  for (std::size_t i = 0; i < n; ++i, ++index_) {
    const double y = filtered_[i];
    env += envelopeCoeff_ * (std::fabs(y) - env);
    // From -1 at sample 9 to 3 at sample 10 the crossing is 9 + 1/4 = 9.25. The signs differ, so
    // the divisor is never zero.
    if ((prev <= 0) != (y <= 0)) lastCrossing_ = static_cast<double>(index_) - 1 + prev / (prev - y);
    const double threshold = hysteresis_ * env + kFloor;
    if (state_ < 0 ? y > threshold : y < -threshold) {
      state_ = -state_;
      // Never before the previous edge, nor before the first sample.
      lastEdge_ = std::max(lastCrossing_, lastEdge_);
      edges.push_back(lastEdge_);
    }
    prev = y;
  }
  previous_ = prev;
  envelope_ = env;
}

double EdgeGenerator::settledPosition() const {
  if (lastCrossing_ > lastEdge_) return lastCrossing_;
  // With no crossing pending, the next lies no earlier than the last sample.
  return std::max(static_cast<double>(index_) - 1, lastEdge_);
}

}  // namespace quelm::platform
