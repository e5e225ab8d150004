// The signal-to-noise ratio of the frequency-measuring input, measured blindly from its low-rate
// outputs. An FM signal has a constant envelope, so the second and fourth moments of the
// outputs' power tell signal and noise apart (the M2M4 estimator: with complex Gaussian noise
// M2 = S + N and M4 = S^2 + 4SN + 2N^2, so S = sqrt(2 M2^2 - M4) and N = M2 - S). Each power is
// given divided by the low-pass's power gain at the frequency measured there, so that the
// filter's fall-off towards the band's edges does not read as noise.
//
// The moments are taken over blocks of 64 ms, the noise turned into that of a 3 kHz band by the
// low-pass's noise bandwidth; the ratio given is the median of the last five blocks', so that
// one block at the start of a signal (the filter filling) or across a burst does not sway it.
#pragma once

#include <array>
#include <cstddef>

namespace quelm::platform {

class BasebandSnr {
 public:
  // Outputs at `lowRate` a second of a low-pass of `noiseBandwidthHz`; forgets what was measured.
  void configure(double lowRate, double noiseBandwidthHz);
  // Outputs still to come before the block begun ends.
  std::size_t untilBlockEnd() const { return blockOutputs_ - inBlock_; }
  // The next `n` outputs' compensated powers (at most untilBlockEnd()); true when they ended a
  // block (the ratio is then new).
  bool add(const float* powers, std::size_t n) {
    double m2 = m2_, m4 = m4_;
    for (std::size_t k = 0; k < n; ++k) {
      m2 += powers[k];
      m4 += double{powers[k]} * powers[k];
    }
    m2_ = m2;
    m4_ = m4;
    inBlock_ += n;
    if (inBlock_ < blockOutputs_) return false;
    endBlock();
    return true;
  }
  // True once a block has been measured.
  bool measured() const { return measured_; }
  // The SNR in a 3 kHz band (dB).
  double snrDb() const { return snrDb_; }

 private:
  void endBlock();

  std::size_t blockOutputs_ = 768;
  double toBand_ = 1;  // the band's noise over the low-pass's
  std::size_t inBlock_ = 0;
  double m2_ = 0, m4_ = 0;          // sums over the block begun
  std::array<double, 5> blocks_{};  // the last blocks' ratios (dB), oldest overwritten
  std::size_t blocksHeld_ = 0, nextBlock_ = 0;
  bool measured_ = false;
  double snrDb_ = 0;
};

}  // namespace quelm::platform
