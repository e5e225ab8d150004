#include "platform/baseband_smoothing.h"

namespace quelm::platform {

void BasebandSmoothing::configure(int length, float scale) {
  std::vector<float> taps = {1};
  for (int stage = 0; stage < 3; ++stage) {
    std::vector<float> next(taps.size() + static_cast<std::size_t>(length) - 1, 0);
    for (std::size_t i = 0; i < taps.size(); ++i)
      for (int k = 0; k < length; ++k) next[i + static_cast<std::size_t>(k)] += taps[i];
    taps = std::move(next);
  }
  for (float& t : taps) t *= scale;
  taps_ = std::move(taps);
  re_.assign(taps_.size() - 1, 0);
  im_.assign(taps_.size() - 1, 0);
}

void BasebandSmoothing::filter(const std::vector<float>& inRe, const std::vector<float>& inIm) {
  const std::size_t held = taps_.size() - 1;
  const std::size_t n = inRe.size();
  re_.insert(re_.end(), inRe.begin(), inRe.end());
  im_.insert(im_.end(), inIm.begin(), inIm.end());
  outRe_.assign(n, 0);
  outIm_.assign(n, 0);
  // Tap by tap over all outputs: each pass is a product of rows, which the processor does several
  // at a time. The taps are symmetric, so each pass takes a tap and its mirror together.
  const std::size_t count = taps_.size();
  float* outRe = outRe_.data();
  float* outIm = outIm_.data();
  for (std::size_t t = 0; t < count / 2; ++t) {
    const float h = taps_[t];
    const float* re = re_.data() + held - t;
    const float* im = im_.data() + held - t;
    const float* mirroredRe = re_.data() + held - (count - 1 - t);
    const float* mirroredIm = im_.data() + held - (count - 1 - t);
    for (std::size_t i = 0; i < n; ++i) {
      outRe[i] += h * (re[i] + mirroredRe[i]);
      outIm[i] += h * (im[i] + mirroredIm[i]);
    }
  }
  if (count % 2 == 1) {
    const float h = taps_[count / 2];
    const float* re = re_.data() + held - count / 2;
    const float* im = im_.data() + held - count / 2;
    for (std::size_t i = 0; i < n; ++i) {
      outRe[i] += h * re[i];
      outIm[i] += h * im[i];
    }
  }
  re_.erase(re_.begin(), re_.begin() + static_cast<std::ptrdiff_t>(n));
  im_.erase(im_.begin(), im_.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace quelm::platform
