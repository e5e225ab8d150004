/*
 * Builds a band-pass from two high-pass and two low-pass biquads and runs samples through them in
 * series. design must come before filtering; process carries the sections' state from block to
 * block, while gainDb works from the coefficients and leaves that state alone.
 */
#include "platform/band_pass.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace quelm::platform {

namespace {

// The two section quality factors of a 4th-order Butterworth response.
constexpr double kQ[2] = {0.54119610014619698, 1.3065629648763766};

Biquad lowPass(double rate, double hz, double q) {
  const double w = 2 * std::numbers::pi * hz / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad b;
  b.b0 = (1 - c) / 2 / a0;
  b.b1 = (1 - c) / a0;
  b.b2 = b.b0;
  b.a1 = -2 * c / a0;
  b.a2 = (1 - alpha) / a0;
  return b;
}

Biquad highPass(double rate, double hz, double q) {
  const double w = 2 * std::numbers::pi * hz / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad b;
  b.b0 = (1 + c) / 2 / a0;
  b.b1 = -(1 + c) / a0;
  b.b2 = b.b0;
  b.a1 = -2 * c / a0;
  b.a2 = (1 - alpha) / a0;
  return b;
}

}  // namespace

// Assigning new sections also zeroes their delay state, so a redesign restarts the filter. At 5000
// Hz an upper edge of 2600 becomes 2250.
void BandPass::design(double sampleRate, double lowHz, double highHz) {
  rate_ = sampleRate;
  // Keep the upper edge below the Nyquist frequency at low rates.
  highHz = std::min(highHz, 0.45 * sampleRate);
  // At its corner frequency a section's gain equals its quality factor, so each pair gives 0.541 x
  // 1.307 = 0.707 there, which is -3 dB.
  sections_[0] = highPass(sampleRate, lowHz, kQ[0]);
  sections_[1] = highPass(sampleRate, lowHz, kQ[1]);
  sections_[2] = lowPass(sampleRate, highHz, kQ[0]);
  sections_[3] = lowPass(sampleRate, highHz, kQ[1]);
}

void BandPass::process(const float* in, double* out, std::size_t n) {
  Biquad s0 = sections_[0], s1 = sections_[1], s2 = sections_[2], s3 = sections_[3];
  for (std::size_t i = 0; i < n; ++i) out[i] = s3.step(s2.step(s1.step(s0.step(in[i]))));
  // Stores the advanced state, so that the next block continues without a jump.
  sections_ = {s0, s1, s2, s3};
}

double BandPass::gainDb(double hz) const {
  // The point on the unit circle for hz; each section's transfer function is evaluated there and
  // the results multiplied, as the sections run in series.
  const std::complex<double> z = std::polar(1.0, 2 * std::numbers::pi * hz / rate_);
  std::complex<double> h = 1;
  for (const Biquad& s : sections_) {
    const std::complex<double> zi = 1.0 / z;
    h *= (s.b0 + s.b1 * zi + s.b2 * zi * zi) / (1.0 + s.a1 * zi + s.a2 * zi * zi);
  }
  return 20 * std::log10(std::abs(h));
}

}  // namespace quelm::platform
