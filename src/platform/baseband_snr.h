// The signal-to-noise ratio of the frequency-measuring input, measured blindly from its low-rate
// outputs. An FM signal has a constant envelope, so the second and fourth moments of the
// outputs' power tell signal and noise apart (the M2M4 estimator: with complex Gaussian noise
// M2 = S + N and M4 = S^2 + 4SN + 2N^2, so S = sqrt(2 M2^2 - M4) and N = M2 - S). Each power is
// given divided by the low-pass's power gain at the frequency measured there, so that the
// filter's fall-off towards the band's edges does not read as noise.
//
// The moments are taken over blocks of 64 ms; each block's noise is turned into a density by
// the low-pass's noise bandwidth, and signal and noise density are followed over about four
// blocks, so that the ratio is that of a 3 kHz band whatever low-pass made the outputs.
#pragma once

#include <cstddef>

namespace quelm::platform {

class BasebandSnr {
 public:
  // Outputs at `lowRate` a second; forgets what was measured.
  void configure(double lowRate);
  // The next outputs' compensated powers; `noiseBandwidthHz` that of the low-pass that made them.
  void add(const float* powers, std::size_t n, double noiseBandwidthHz);
  // True once a block has been measured.
  bool measured() const { return measured_; }
  // The SNR in a 3 kHz band (dB).
  double snrDb() const { return snrDb_; }

 private:
  void endBlock(double noiseBandwidthHz);

  std::size_t blockOutputs_ = 768;
  std::size_t inBlock_ = 0;
  double m2_ = 0, m4_ = 0;          // sums over the block begun
  double signal_ = 0, density_ = 0;  // followed over the blocks
  bool measured_ = false;
  double snrDb_ = 0;
};

}  // namespace quelm::platform
