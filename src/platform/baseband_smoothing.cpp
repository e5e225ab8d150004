#include "platform/baseband_smoothing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quelm::platform {

void BasebandSmoothing::configure(const std::vector<SmoothingWindow>& windows, float gain,
                                  const std::vector<float>& common) {
  taps_.clear();
  span_ = 1;
  for (const SmoothingWindow& lengths : windows) {
    std::vector<float> taps = common;
    for (const int length : lengths) {
      std::vector<float> next(taps.size() + static_cast<std::size_t>(length) - 1, 0);
      for (std::size_t i = 0; i < taps.size(); ++i)
        for (int k = 0; k < length; ++k) next[i + static_cast<std::size_t>(k)] += taps[i];
      taps = std::move(next);
    }
    const float sum = std::accumulate(taps.begin(), taps.end(), 0.0f);
    for (float& t : taps) t *= gain / sum;
    span_ = std::max(span_, taps.size());
    taps_.push_back(std::move(taps));
  }
  selected_ = 0;
  taken_ = 0;
  re_.assign(span_ - 1, 0);
  im_.assign(span_ - 1, 0);
}

double BasebandSmoothing::noiseBandwidthHz(std::size_t w, double lowRate) const {
  double sum = 0, squares = 0;
  for (const float t : taps_[w]) sum += t, squares += double{t} * t;
  return lowRate * squares / (sum * sum);
}

double BasebandSmoothing::powerGain(std::size_t w, double radians) const {
  // The taps are symmetric: the response is real about their middle.
  const std::vector<float>& taps = taps_[w];
  const double middle = static_cast<double>(taps.size() - 1) / 2;
  double response = 0, sum = 0;
  for (std::size_t t = 0; t < taps.size(); ++t) {
    response += taps[t] * std::cos(radians * (static_cast<double>(t) - middle));
    sum += taps[t];
  }
  return response * response / (sum * sum);
}

void BasebandSmoothing::filter(const std::vector<float>& inRe, const std::vector<float>& inIm) {
  re_.erase(re_.begin(), re_.begin() + static_cast<std::ptrdiff_t>(taken_));
  im_.erase(im_.begin(), im_.begin() + static_cast<std::ptrdiff_t>(taken_));
  taken_ = inRe.size();
  re_.insert(re_.end(), inRe.begin(), inRe.end());
  im_.insert(im_.end(), inIm.begin(), inIm.end());
  firstRe_.assign(taken_, 0);
  firstIm_.assign(taken_, 0);
  outRe_.assign(taken_, 0);
  outIm_.assign(taken_, 0);
  apply(0, 0, taken_, firstRe_.data(), firstIm_.data());
}

void BasebandSmoothing::filterSelected(std::size_t from, std::size_t to) {
  if (selected_ == 0) {
    std::copy(firstRe_.begin() + static_cast<std::ptrdiff_t>(from), firstRe_.begin() + static_cast<std::ptrdiff_t>(to),
              outRe_.begin() + static_cast<std::ptrdiff_t>(from));
    std::copy(firstIm_.begin() + static_cast<std::ptrdiff_t>(from), firstIm_.begin() + static_cast<std::ptrdiff_t>(to),
              outIm_.begin() + static_cast<std::ptrdiff_t>(from));
    return;
  }
  apply(selected_, from, to, outRe_.data(), outIm_.data());
}

void BasebandSmoothing::apply(std::size_t w, std::size_t from, std::size_t to, float* toRe, float* toIm) const {
  // Tap by tap over all outputs: each pass is a product of rows, which the processor does several
  // at a time. The taps are symmetric, so each pass takes a tap and its mirror together; a
  // shorter window sits in the middle of the longest one's span.
  const std::size_t held = span_ - 1;
  const std::vector<float>& taps = taps_[w];
  const std::size_t count = taps.size(), first = (span_ - count) / 2;
  for (std::size_t t = 0; t < count / 2; ++t) {
    const float h = taps[t];
    const float* re = re_.data() + held - first - t;
    const float* im = im_.data() + held - first - t;
    const float* mirroredRe = re_.data() + held - first - (count - 1 - t);
    const float* mirroredIm = im_.data() + held - first - (count - 1 - t);
    for (std::size_t i = from; i < to; ++i) {
      toRe[i] += h * (re[i] + mirroredRe[i]);
      toIm[i] += h * (im[i] + mirroredIm[i]);
    }
  }
  if (count % 2 == 1) {
    const float h = taps[count / 2];
    const float* re = re_.data() + held - first - count / 2;
    const float* im = im_.data() + held - first - count / 2;
    for (std::size_t i = from; i < to; ++i) {
      toRe[i] += h * re[i];
      toIm[i] += h * im[i];
    }
  }
}

}  // namespace quelm::platform
