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
  // In passes over the block, each with its state in locals, so that it stays in registers
  // instead of going to memory at every sample, and the phase steps, which do not depend on each
  // other, overlap in the processor. First mixed down and summed in blocks, then through the
  // moving sums: the low-rate outputs.
  constexpr int kShift = 32 - kTableBits;
  constexpr int kQuarter = (1 << kTableBits) / 4;
  baseband_.clear();
  {
    const float* sine = sine_.data();
    const uint32_t loStep = loStep_;
    const int decimation = decimation_;
    uint32_t phase = loPhase_;
    Baseband block = block_;
    int inBlock = inBlock_;
    MovingSums sums = sums_;
    const float scale = scale_;
    for (std::size_t i = 0; i < n; ++i) {
      const uint32_t k = phase >> kShift;
      phase += loStep;
      const float x = samples[i];
      block.re += x * sine[k + kQuarter];
      block.im -= x * sine[k];
      if (++inBlock == decimation) {
        const Baseband z = sums.step(block);
        baseband_.push_back({z.re * scale, z.im * scale});
        block = {};
        inBlock = 0;
      }
    }
    loPhase_ = phase;
    block_ = block;
    inBlock_ = inBlock;
    sums_ = sums;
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
  outputSteps();
  index_ += n;
}

void FrequencyDemodulator::outputSteps() {
  // Each phase step with signal through the median into the running sums.
  std::array<float, kMaxMedian> recent = recent_;
  int recentPos = recentPos_;
  const int median = median_;
  Running total = total_;
  long long outputs = outputs_;
  const std::size_t mask = history_.size() - 1;
  Running* history = history_.data();
  const float mixHz = static_cast<float>(kMixHz), toHz = toHz_;
  for (const float step : steps_) {
    if (step != kNoSignal) {
      recent[static_cast<std::size_t>(recentPos)] = step;
      if (++recentPos == median) recentPos = 0;
      float middle;
      if (median == 5) {
        middle = median5(recent.data());
      } else if (median == 3) {
        middle = median3(recent[0], recent[1], recent[2]);
      } else {
        std::array<float, kMaxMedian> sorted = recent;
        std::nth_element(sorted.begin(), sorted.begin() + median / 2, sorted.begin() + median);
        middle = sorted[static_cast<std::size_t>(median / 2)];
      }
      total.steps += 1;
      total.period += 1.0f / (mixHz + middle * toHz);
    }
    history[static_cast<std::size_t>(outputs) & mask] = total;
    ++outputs;
  }
  recent_ = recent;
  recentPos_ = recentPos;
  total_ = total;
  outputs_ = outputs;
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
