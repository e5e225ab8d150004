#include "platform/frequency_demodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelm::platform {

namespace {

constexpr double kMixHz = 1600;
constexpr double kLowRate = 12000;     // near it: the sample rate over a whole number
constexpr double kFirstNullHz = 2000;  // the moving sums' first null
constexpr double kMinHz = 900, kMaxHz = 2700;
constexpr double kMedianSeconds = 0.0004;
// Below this power of the filtered signal (an amplitude of 2e-5 at the input) there is no signal.
constexpr float kSilencePower = 1e-10f;
// Marks a phase step without signal (no step can be this large).
constexpr float kNoSignal = 100;

// atan2 to within 1e-5 radians: an odd polynomial for the arctangent of the smaller over the
// larger magnitude, then the octant.
float fastAtan2(float y, float x) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float lo = std::min(ax, ay), hi = std::max(ax, ay);
  if (hi == 0) return 0;
  const float t = lo / hi, t2 = t * t;
  float a =
      t * (0.99997726f +
           t2 * (-0.33262347f + t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  if (ay > ax) a = static_cast<float>(std::numbers::pi / 2) - a;
  if (x < 0) a = static_cast<float>(std::numbers::pi) - a;
  return y < 0 ? -a : a;
}

float median3(float a, float b, float c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

float median5(const float* v) {
  const float f = std::max(std::min(v[0], v[1]), std::min(v[2], v[3]));
  const float g = std::min(std::max(v[0], v[1]), std::max(v[2], v[3]));
  return median3(v[4], f, g);
}

}  // namespace

FrequencyDemodulator::Baseband FrequencyDemodulator::MovingSums::step(Baseband z) {
  for (std::size_t k = 0; k < kStages; ++k) {
    Baseband& old = ring[k][static_cast<std::size_t>(pos)];
    sum[2 * k] += static_cast<double>(z.re) - old.re;
    sum[2 * k + 1] += static_cast<double>(z.im) - old.im;
    old = z;
    z = {static_cast<float>(sum[2 * k]), static_cast<float>(sum[2 * k + 1])};
  }
  if (++pos == length) pos = 0;
  return z;
}

void FrequencyDemodulator::configure(int sampleRate) {
  decimation_ = std::max(1, static_cast<int>(std::lround(sampleRate / kLowRate)));
  lowRate_ = static_cast<double>(sampleRate) / decimation_;
  const int length = std::clamp(static_cast<int>(std::lround(lowRate_ / kFirstNullHz)), 1, kMaxLength);
  sums_ = MovingSums{};
  sums_.length = length;
  scale_ = 1.0f / static_cast<float>(decimation_ * length * length * length);
  const double toStep = 2 * std::numbers::pi / lowRate_;
  minStep_ = static_cast<float>((kMinHz - kMixHz) * toStep);
  maxStep_ = static_cast<float>((kMaxHz - kMixHz) * toStep);
  toHz_ = static_cast<float>(1 / toStep);
  median_ = std::clamp(2 * static_cast<int>(std::lround((kMedianSeconds * lowRate_ - 1) / 2)) + 1, 1, kMaxMedian);
  constexpr int kTable = 1 << kTableBits;
  for (std::size_t i = 0; i < sine_.size(); ++i)
    sine_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kTable));
  sampleRate_ = sampleRate;
  loStep_ = static_cast<uint32_t>(std::llround(kMixHz / sampleRate * 4294967296.0));
  retuneAt_ = ~0ULL;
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

void FrequencyDemodulator::retune(double hz, unsigned long long position) {
  retunedStep_ = static_cast<uint32_t>(std::llround((kMixHz + hz) / sampleRate_ * 4294967296.0));
  retuneAt_ = std::max(position, index_);
}

void FrequencyDemodulator::process(const float* samples, std::size_t n) {
  // In three passes over the block, so that the phase steps, which do not depend on each other,
  // overlap in the processor. First mixed down and summed in blocks: the low-rate outputs.
  constexpr int kShift = 32 - kTableBits;
  constexpr int kQuarter = (1 << kTableBits) / 4;
  baseband_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    if (index_ + i == retuneAt_) loStep_ = retunedStep_;
    const uint32_t k = loPhase_ >> kShift;
    loPhase_ += loStep_;
    const float x = samples[i];
    block_.re += x * sine_[k + kQuarter];
    block_.im -= x * sine_[k];
    if (++inBlock_ == decimation_) {
      const Baseband z = sums_.step(block_);
      baseband_.push_back({z.re * scale_, z.im * scale_});
      block_ = {};
      inBlock_ = 0;
    }
  }
  // The phase step from each output to the next: the angle of z times the conjugate of the one
  // before.
  steps_.resize(baseband_.size());
  for (std::size_t i = 0; i < baseband_.size(); ++i) {
    const Baseband z = baseband_[i], p = i > 0 ? baseband_[i - 1] : previous_;
    const bool signal = z.re * z.re + z.im * z.im > kSilencePower && p.re * p.re + p.im * p.im > kSilencePower;
    const float dre = z.re * p.re + z.im * p.im;
    const float dim = z.im * p.re - z.re * p.im;
    steps_[i] = signal ? std::clamp(fastAtan2(dim, dre), minStep_, maxStep_) : kNoSignal;
  }
  if (!baseband_.empty()) previous_ = baseband_.back();
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    outputsHeld_[static_cast<std::size_t>(outputs_) & (outputsHeld_.size() - 1)] = baseband_[i];
    output(steps_[i]);
  }
  index_ += n;
}

void FrequencyDemodulator::output(float step) {
  if (step != kNoSignal) {
    recent_[static_cast<std::size_t>(recentPos_)] = step;
    if (++recentPos_ == median_) recentPos_ = 0;
    float middle;
    if (median_ == 5) {
      middle = median5(recent_.data());
    } else if (median_ == 3) {
      middle = median3(recent_[0], recent_[1], recent_[2]);
    } else {
      std::array<float, kMaxMedian> sorted = recent_;
      std::nth_element(sorted.begin(), sorted.begin() + median_ / 2, sorted.begin() + median_);
      middle = sorted[static_cast<std::size_t>(median_ / 2)];
    }
    total_.steps += 1;
    total_.period += 1.0f / (static_cast<float>(kMixHz) + middle * toHz_);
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

double FrequencyDemodulator::tonePower(double from, double to, double hz) const {
  const long long first = std::max(0LL, outputs_ - static_cast<long long>(outputsHeld_.size()));
  const long long a = std::max(first, static_cast<long long>(std::ceil(from / decimation_ - 1)));
  const long long b = std::min(outputs_ - 1, static_cast<long long>(std::floor(to / decimation_ - 1)));
  if (b <= a) return 0;
  // The tone's phasor turned on by a recurrence (in double precision it drifts far less than a
  // bit's outputs could tell).
  const double w = 2 * std::numbers::pi * (hz - kMixHz) / lowRate_;
  const double cw = std::cos(w), sw = std::sin(w);
  double pr = 1, pi = 0, re = 0, im = 0;
  const std::size_t mask = outputsHeld_.size() - 1;
  for (long long n = a; n <= b; ++n) {
    const Baseband z = outputsHeld_[static_cast<std::size_t>(n) & mask];
    re += z.re * pr + z.im * pi;
    im += z.im * pr - z.re * pi;
    const double nr = pr * cw - pi * sw;
    pi = pr * sw + pi * cw;
    pr = nr;
  }
  const double count = static_cast<double>(b - a + 1);
  return (re * re + im * im) / (count * count);
}

}  // namespace quelm::platform
