/*
 * Resamples a signal by stepping through it at slightly more or less than one input sample per
 * output sample.
 */
#include "signal_offsets.h"

#include <cmath>
#include <cstddef>

namespace quelm::testing {

std::vector<float> withClockOffset(const std::vector<float>& samples, double ppm) {
  const double step = 1 + ppm * 1e-6;
  const auto n = static_cast<std::ptrdiff_t>(samples.size());
  // Positions beyond either end read as 0, so the cubic has four points at the edges too.
  auto at = [&](std::ptrdiff_t i) { return i < 0 || i >= n ? 0.0 : static_cast<double>(samples[static_cast<std::size_t>(i)]); };
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(static_cast<double>(n) / step) + 1);
  for (std::size_t k = 0;; ++k) {
    // Multiplied, not summed, so rounding does not build up: at 100 ppm output 10000 reads input
    // 10001.
    const double x = static_cast<double>(k) * step;
    const auto i = static_cast<std::ptrdiff_t>(std::floor(x));
    if (i >= n) break;
    const double t = x - static_cast<double>(i);
    // Catmull-Rom through the four samples around x.
    const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const double v = p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    out.push_back(static_cast<float>(v));
  }
  return out;
}

}  // namespace quelm::testing
