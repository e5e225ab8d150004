/*
 * Tries each shift of the received picture against the sent window and keeps the one with the
 * highest PSNR, so a small displacement does not count as picture error.
 */
#include "picture_match.h"

#include <cmath>

#include "gfx/screen_geometry.h"

namespace quelm::testing {

namespace {

double channel(uint32_t c, int k) { return (c >> (16 - 8 * k)) & 0xFF; }
// Weights of 3, 6 and 1 tenths, rounded down: pure red 0xFF0000 gives floor(76.5) = 76.
double luminance(uint32_t c) { return std::floor((3 * channel(c, 0) + 6 * channel(c, 1) + channel(c, 2)) / 10); }

}  // namespace

Match bestMatch(const Png& received, const std::vector<uint32_t>& sent, int firstRow, int lastRow, bool monochrome) {
  Match best{-INFINITY, 0, 0};
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      double error = 0;
      long n = 0;
      for (int y = firstRow; y <= lastRow; ++y) {
        if (y + dy < 0 || y + dy >= received.height) continue;
        // The margin equals the largest dx, so x + dx stays within columns 0 to 318.
        for (int x = 6; x < kWindowWidth - 6; ++x) {
          const uint32_t s = sent[static_cast<std::size_t>(y * kWindowWidth + x)], r = received.at(x + dx, y + dy);
          if (monochrome) {
            const double e = luminance(s) - channel(r, 1);
            error += e * e, ++n;
          } else {
            for (int k = 0; k < 3; ++k) {
              const double e = channel(s, k) - channel(r, k);
              error += e * e, ++n;
            }
          }
        }
      }
      // The mean over n keeps shifts that lose rows comparable; with no rows left, n is 0 and the
      // result is ignored.
      const double psnr = 10 * std::log10(255.0 * 255.0 * static_cast<double>(n) / error);
      if (n > 0 && psnr > best.psnr) best = {psnr, dx, dy};
    }
  return best;
}

}  // namespace quelm::testing
