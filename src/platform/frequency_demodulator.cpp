#include "platform/frequency_demodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelm::platform {

namespace {

constexpr double kMixHz = 1600;
constexpr double kLowRate = 12000;     // about; the rate is the sample rate over a whole number
constexpr double kFirstNullHz = 2000;  // of the moving sums at the low rate
constexpr double kMinHz = 900, kMaxHz = 2700;
constexpr double kMedianSeconds = 0.0004;
// Below this power of the filtered signal (an amplitude of 2e-5 at the input) there is no signal.
constexpr float kSilencePower = 1e-10f;

}  // namespace

std::complex<float> FrequencyDemodulator::MovingSum::step(std::complex<float> z) {
  sum += z - ring[pos];
  ring[pos] = z;
  if (++pos == ring.size()) {
    // Summed anew once a round, so that rounding errors cannot pile up.
    pos = 0;
    sum = {};
    for (const std::complex<float>& v : ring) sum += v;
  }
  return sum;
}

void FrequencyDemodulator::configure(int sampleRate) {
  decimation_ = std::max(1, static_cast<int>(std::lround(sampleRate / kLowRate)));
  lowRate_ = static_cast<double>(sampleRate) / decimation_;
  const std::size_t length = static_cast<std::size_t>(std::max(1L, std::lround(lowRate_ / kFirstNullHz)));
  scale_ = 1.0f / static_cast<float>(decimation_);
  for (MovingSum& s : stages_) {
    s = MovingSum{std::vector<std::complex<float>>(length)};
    scale_ /= static_cast<float>(length);
  }
  const double toStep = 2 * std::numbers::pi / lowRate_;
  minStep_ = static_cast<float>((kMinHz - kMixHz) * toStep);
  maxStep_ = static_cast<float>((kMaxHz - kMixHz) * toStep);
  toHz_ = static_cast<float>(1 / toStep);
  median_ = std::clamp(2 * static_cast<int>(std::lround((kMedianSeconds * lowRate_ - 1) / 2)) + 1, 1, kMaxMedian);
  constexpr int kTable = 1 << kTableBits;
  for (std::size_t i = 0; i < sine_.size(); ++i)
    sine_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kTable));
  loStep_ = static_cast<uint32_t>(std::llround(kMixHz / sampleRate * 4294967296.0));
  loPhase_ = 0;
  block_ = {};
  inBlock_ = 0;
  previous_ = {};
  recent_ = {};
  recentPos_ = 0;
  total_ = {};
  outputs_ = 0;
  index_ = 0;
}

void FrequencyDemodulator::process(const float* samples, std::size_t n) {
  constexpr int kShift = 32 - kTableBits;
  constexpr int kQuarter = (1 << kTableBits) / 4;
  for (std::size_t i = 0; i < n; ++i) {
    const uint32_t k = loPhase_ >> kShift;
    loPhase_ += loStep_;
    const float x = samples[i];
    block_ += std::complex<float>(x * sine_[k + kQuarter], -x * sine_[k]);
    if (++inBlock_ == decimation_) {
      output(block_);
      block_ = {};
      inBlock_ = 0;
    }
  }
  index_ += n;
}

void FrequencyDemodulator::output(std::complex<float> z) {
  for (MovingSum& s : stages_) z = s.step(z);
  z *= scale_;
  const std::complex<float> d = z * std::conj(previous_);
  const bool signal = std::norm(z) > kSilencePower && std::norm(previous_) > kSilencePower;
  previous_ = z;
  if (signal) {
    recent_[static_cast<std::size_t>(recentPos_)] = std::clamp(std::atan2(d.imag(), d.real()), minStep_, maxStep_);
    recentPos_ = (recentPos_ + 1) % median_;
    std::array<float, kMaxMedian> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + median_ / 2, sorted.begin() + median_);
    const float hz = static_cast<float>(kMixHz) + sorted[static_cast<std::size_t>(median_ / 2)] * toHz_;
    total_.steps += 1;
    total_.period += 1.0 / hz;
  }
  history_[static_cast<std::size_t>(outputs_) & (history_.size() - 1)] = total_;
  ++outputs_;
}

FrequencyDemodulator::Running FrequencyDemodulator::runningAt(double u) const {
  if (outputs_ == 0) return {};
  const long long last = outputs_ - 1;
  const long long first = std::max(0LL, outputs_ - static_cast<long long>(history_.size()));
  u = std::clamp(u, static_cast<double>(first), static_cast<double>(last));
  const long long i = static_cast<long long>(std::floor(u));
  const std::size_t mask = history_.size() - 1;
  const Running& a = history_[static_cast<std::size_t>(i) & mask];
  if (i >= last) return a;
  const Running& b = history_[static_cast<std::size_t>(i + 1) & mask];
  const double f = u - static_cast<double>(i);
  return {a.steps + f * (b.steps - a.steps), a.period + f * (b.period - a.period)};
}

double FrequencyDemodulator::meanHalfPeriod(double from, double to) const {
  // Step m ends with the block that ends at sample (m + 1) x decimation.
  double a = from / decimation_ - 1, b = to / decimation_ - 1;
  if (b - a < 1) {
    const double middle = (a + b) / 2;
    a = middle - 0.5;
    b = middle + 0.5;
  }
  const Running ra = runningAt(a), rb = runningAt(b);
  const double steps = rb.steps - ra.steps;
  if (steps < 0.5) return 0;
  return (rb.period - ra.period) / steps / 2;
}

}  // namespace quelm::platform
