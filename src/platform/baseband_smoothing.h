// The low-pass of the frequency-measuring input at its low rate: three moving sums of the same
// length in cascade, applied as the one filter they make (its taps are the convolution of three
// boxes), so that many outputs are computed side by side and no running sum can drift.
#pragma once

#include <cstddef>
#include <vector>

namespace quelm::platform {

struct Baseband {
  float re = 0, im = 0;
};

class BasebandSmoothing {
 public:
  // Moving sums of `length` samples; every tap multiplied by `scale`.
  void configure(int length, float scale);
  // Filters the next samples (real and imaginary parts given apart); the outputs (as many)
  // are then in re() and im().
  void filter(const std::vector<float>& inRe, const std::vector<float>& inIm);
  const std::vector<float>& re() const { return outRe_; }
  const std::vector<float>& im() const { return outIm_; }

 private:
  std::vector<float> taps_;
  std::vector<float> re_, im_;      // the last taps - 1 inputs, then the new ones
  std::vector<float> outRe_, outIm_;
};

}  // namespace quelm::platform
