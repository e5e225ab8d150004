#include "platform/baseband_smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/wide_vectors.h"

// The vectors of eight floats are returned only by functions always inlined: no call passes one,
// so that the calling convention without AVX does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace quelm::platform {

namespace {

// Eight floats, which the processor computes side by side (two halves of four without AVX2).
constexpr std::size_t kLanes = 8;
using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));

[[gnu::always_inline]] inline Lanes lanesAt(const float* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

void BasebandSmoothing::configure(const std::vector<SmoothingWindow>& windows, float gain,
                                  const std::vector<float>& common, std::size_t commonFrom) {
  taps_.clear();
  span_ = 1;
  for (const SmoothingWindow& lengths : windows) {
    std::vector<float> taps = taps_.size() >= commonFrom ? common : std::vector<float>{1};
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
  firstRe_.resize(taken_);
  firstIm_.resize(taken_);
  outRe_.resize(taken_);
  outIm_.resize(taken_);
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

QUELM_WIDE_VECTORS void BasebandSmoothing::apply(std::size_t w, std::size_t from, std::size_t to, float* toRe,
                                                 float* toIm) const {
  // Sixteen outputs at a time, their sums kept in registers over all taps: the processor takes
  // them eight (or four) side by side. The taps are symmetric, so each step takes a tap and its
  // mirror together; a shorter window sits in the middle of the longest one's span. Every output
  // sums its taps in the same order, so that the last few, taken one at a time, come out as they
  // would among sixteen.
  const std::size_t held = span_ - 1;
  const std::vector<float>& taps = taps_[w];
  const std::size_t count = taps.size(), first = (span_ - count) / 2, half = count / 2;
  const float* re = re_.data() + held - first;
  const float* im = im_.data() + held - first;
  std::size_t i = from;
  for (; i + 2 * kLanes <= to; i += 2 * kLanes) {
    Lanes re0{}, re1{}, im0{}, im1{};
    for (std::size_t t = 0; t < half; ++t) {
      const float h = taps[t];
      const float *a = re + i - t, *b = re + i - (count - 1 - t);
      const float *c = im + i - t, *d = im + i - (count - 1 - t);
      re0 += h * (lanesAt(a) + lanesAt(b));
      re1 += h * (lanesAt(a + kLanes) + lanesAt(b + kLanes));
      im0 += h * (lanesAt(c) + lanesAt(d));
      im1 += h * (lanesAt(c + kLanes) + lanesAt(d + kLanes));
    }
    if (count % 2 == 1) {
      const float h = taps[half];
      re0 += h * lanesAt(re + i - half);
      re1 += h * lanesAt(re + i - half + kLanes);
      im0 += h * lanesAt(im + i - half);
      im1 += h * lanesAt(im + i - half + kLanes);
    }
    std::memcpy(toRe + i, &re0, sizeof re0);
    std::memcpy(toRe + i + kLanes, &re1, sizeof re1);
    std::memcpy(toIm + i, &im0, sizeof im0);
    std::memcpy(toIm + i + kLanes, &im1, sizeof im1);
  }
  for (; i < to; ++i) {
    // Output i's newest input is re + i; the taps reach back from there (pointers, not indexes:
    // the held inputs lie before the block's first output).
    const float *newestRe = re + i, *newestIm = im + i;
    float sumRe = 0, sumIm = 0;
    for (std::size_t t = 0; t < half; ++t) {
      const std::size_t mirrored = count - 1 - t;
      sumRe += taps[t] * (*(newestRe - t) + *(newestRe - mirrored));
      sumIm += taps[t] * (*(newestIm - t) + *(newestIm - mirrored));
    }
    if (count % 2 == 1) {
      sumRe += taps[half] * *(newestRe - half);
      sumIm += taps[half] * *(newestIm - half);
    }
    toRe[i] = sumRe;
    toIm[i] = sumIm;
  }
}

}  // namespace quelm::platform
