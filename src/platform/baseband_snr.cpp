/*
 * Estimates a signal-to-noise ratio in dB from the second and fourth moments of each block, and
 * reports the median of up to five recent blocks so that one odd block does not move it.
 */
#include "platform/baseband_snr.h"

#include <algorithm>
#include <cmath>

namespace quelm::platform {

namespace {

constexpr double kBlockSeconds = 0.064;
constexpr double kBandHz = 3000;

}  // namespace

void BasebandSnr::configure(double lowRate, double noiseBandwidthHz) {
  toBand_ = kBandHz / noiseBandwidthHz;
  blockOutputs_ = std::max<std::size_t>(16, static_cast<std::size_t>(std::lround(kBlockSeconds * lowRate)));
  inBlock_ = 0;
  m2_ = m4_ = 0;
  blocksHeld_ = nextBlock_ = 0;
  measured_ = false;
  snrDb_ = 0;
}

void BasebandSnr::endBlock() {
  const double count = static_cast<double>(inBlock_);
  const double m2 = m2_ / count, m4 = m4_ / count;
  m2_ = m4_ = 0;
  inBlock_ = 0;
  // An all-zero block keeps the previous reading; the sums are already cleared for the next one.
  if (m2 <= 0) return;
  // For a steady carrier of power 3 in Gaussian noise of power 1, m2 = 4 and m4 = 9 + 12 + 2 = 23,
  // so the root of 32 - 23 gives back 3.
  const double signal = std::sqrt(std::max(0.0, 2 * m2 * m2 - m4));
  const double noise = std::max(m2 - signal, 1e-12 * m2);
  blocks_[nextBlock_] = 10 * std::log10(std::max(signal, 1e-30 * m2) / (noise * toBand_));
  nextBlock_ = (nextBlock_ + 1) % blocks_.size();
  blocksHeld_ = std::min(blocksHeld_ + 1, blocks_.size());
  std::array<double, 5> held = blocks_;
  const auto middle = held.begin() + static_cast<std::ptrdiff_t>(blocksHeld_ / 2);
  std::nth_element(held.begin(), middle, held.begin() + static_cast<std::ptrdiff_t>(blocksHeld_));
  snrDb_ = *middle;
  measured_ = true;
}

}  // namespace quelm::platform
