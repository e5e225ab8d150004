/*
 * Makes synthetic pictures and measures how well a decoded one matches its source. The natural
 * scene is computed pixel by pixel from seeded noise, so it needs no file. The measure first
 * brings the source to the decoded width, then tries small shifts and keeps the best, so a slight
 * displacement does not count as poor quality.
 */
#include "test_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace quelm::testing {

TestPicture colourBars() {
  TestPicture p;
  // Each bar is 40 columns wide, so columns 0 to 319 use colours 0 to 7.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y) = kBarColours[x / 40];
  return p;
}

namespace {

// Value noise with octaves of halving amplitude: a 1/f spectrum like natural pictures.
class FractalNoise {
 public:
  explicit FractalNoise(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    for (double& v : grid_) v = u(rng);
  }
  double operator()(double x, double y, int octaves) const {
    double sum = 0, amplitude = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
      sum += amplitude * smooth(x, y);
      total += amplitude;
      x *= 2;
      y *= 2;
      amplitude *= 0.55;
    }
    // Dividing by the summed amplitudes keeps the result within -1 to 1 for one or more octaves;
    // three sum to 1 + 0.55 + 0.3025 = 1.8525.
    return sum / total;
  }

 private:
  static constexpr int kSize = 256;
  // The mask wraps the grid in both directions, negative positions included (-1 becomes 255). It
  // works only while kSize is a power of two.
  double at(int x, int y) const { return grid_[static_cast<std::size_t>((y & (kSize - 1)) * kSize + (x & (kSize - 1)))]; }
  double smooth(double x, double y) const {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // Eases the blend so that its slope is zero at grid points and no creases show: 0.25 becomes
    // 0.15625.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = at(x0, y0) + sx * (at(x0 + 1, y0) - at(x0, y0));
    const double b = at(x0, y0 + 1) + sx * (at(x0 + 1, y0 + 1) - at(x0, y0 + 1));
    return a + sy * (b - a);
  }
  std::vector<double> grid_ = std::vector<double>(kSize * kSize);
};

// Adding 0.5 makes the cast round; 255.5 still truncates to 255, so it cannot overflow.
uint8_t clamp8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

}  // namespace

TestPicture naturalScene() {
  TestPicture p;
  FractalNoise noise(7);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const double u = x / 320.0, v = y / 256.0;
      // The second noise coordinate is fixed, so the outline depends on the column alone. The
      // ridge stays within 0.30 to 0.54 and the shore within 0.69 to 0.75, so they never cross.
      const double ridge = 0.42 + 0.12 * noise(u * 3, 0.5, 5);
      const double shore = 0.72 + 0.03 * noise(u * 6, 3.5, 3);
      double r, g, b;
      if (v < ridge) {  // sky with clouds and a sun
        const double cloud = std::max(0.0, noise(u * 4, v * 6, 6) + 0.1);
        r = 90 + 80 * v + 200 * cloud;
        g = 140 + 60 * v + 180 * cloud;
        b = 230 - 20 * v + 40 * cloud;
        // The factor 0.8 is 256 / 320, which makes the disc round in pixels.
        const double d = std::hypot(u - 0.78, (v - 0.16) * 0.8);
        if (d < 0.06) r = 255, g = 240, b = 190;
      } else if (v < shore) {  // wooded hills
        const double t = noise(u * 20, v * 20, 6);
        r = 60 + 70 * t + 40 * (v - ridge);
        g = 95 + 80 * t;
        b = 40 + 40 * t;
      } else {  // water with ripples and reflections
        const double t = noise(u * 2, v * 40, 5);
        r = 40 + 60 * t;
        g = 80 + 70 * t;
        b = 120 + 80 * t;
      }
      // a house with sharp edges
      if (u > 0.18 && u < 0.32 && v > ridge + 0.05 && v < shore - 0.02) r = 210, g = 190, b = 160;
      // Comes after the wall because it paints over part of it.
      if (u > 0.22 && u < 0.26 && v > shore - 0.12 && v < shore - 0.02) r = 90, g = 40, b = 30;
      p.at(x, y) = {clamp8(r), clamp8(g), clamp8(b)};
    }
  }
  return p;
}

double pictureQuality(const std::vector<uint8_t>& decoded, const TestPicture& source, int rows) {
  constexpr int kColumns = 319;
  // The source resampled to 319 columns (area average).
  std::vector<double> resampled(static_cast<std::size_t>(source.height * kColumns * 3));
  const double scale = static_cast<double>(source.width) / kColumns;
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const double a = x * scale, b = (x + 1) * scale;
      double sum[3] = {0, 0, 0};
      // Each source column counts by its overlap with the target column. From 320 columns, target
      // 0 covers 0 to about 1.0031: all of column 0 and a sliver of column 1. Dividing by the
      // scale makes the weights sum to 1.
      for (int s = static_cast<int>(a); s < b && s < source.width; ++s) {
        const double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
        const Rgb& px = source.at(s, y);
        sum[0] += w * px.r, sum[1] += w * px.g, sum[2] += w * px.b;
      }
      for (int c = 0; c < 3; ++c) resampled[static_cast<std::size_t>((y * kColumns + x) * 3 + c)] = sum[c] / scale;
    }
  }
  double best = std::numeric_limits<double>::infinity();
  // Must be at least the largest shift of 3, as sx is not checked: x runs from 4 to 314, so sx
  // stays within 1 to 317.
  constexpr int kMargin = 4;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      double error = 0;
      long count = 0;
      for (int y = kMargin; y < rows - kMargin; ++y) {
        const int sy = y + dy;
        // Rows shifted off the source are left out of the count too, so the mean stays fair.
        if (sy < 0 || sy >= source.height) continue;
        for (int x = kMargin; x < kColumns - kMargin; ++x) {
          const int sx = x + dx;
          const uint8_t* d = &decoded[static_cast<std::size_t>(y * 1280 + x * 4)];
          const double* s = &resampled[static_cast<std::size_t>((sy * kColumns + sx) * 3)];
          // Decoded pixels store blue first, the resampled source red first.
          const double er = d[2] - s[0], eg = d[1] - s[1], eb = d[0] - s[2];
          error += er * er + eg * eg + eb * eb;
          count += 3;
        }
      }
      best = std::min(best, error / static_cast<double>(count));
    }
  }
  // A mean squared error of 65.025 gives 30 dB, and an exact match gives infinity. With 8 rows or
  // fewer nothing is compared and the result is minus infinity.
  return 10 * std::log10(255.0 * 255.0 / best);
}

}  // namespace quelm::testing
