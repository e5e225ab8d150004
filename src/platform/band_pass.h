// The stand-in for the radio's IF filter in front of the comparator: a Butterworth high-pass
// and a Butterworth low-pass in cascade, each of order 4 (two biquad sections), made with the
// bilinear transform. Response: -3 dB at both edge frequencies, flat between them (ripple-free),
// falling by 24 dB per octave outside; with the default edges of 1000 and 2600 Hz that is
// -0.9 dB at 1200 Hz, -0.1 dB at 1500 to 1900 Hz, -1.4 dB at 2300 Hz, about -24 dB at 500 Hz and
// 5200 Hz, below -80 dB at 50 Hz (DC and mains hum are gone).
#pragma once

#include <array>
#include <cstddef>

namespace quelm::platform {

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  double step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

class BandPass {
 public:
  void design(double sampleRate, double lowHz, double highHz);
  double step(double x) {
    for (Biquad& s : sections_) x = s.step(x);
    return x;
  }
  // Filters a block, keeping the sections' state in registers meanwhile.
  void process(const float* in, double* out, std::size_t n);
  // Gain in dB at a frequency, from the coefficients (used to check the design).
  double gainDb(double hz) const;

 private:
  double rate_ = 8000;
  std::array<Biquad, 4> sections_{};
};

}  // namespace quelm::platform
