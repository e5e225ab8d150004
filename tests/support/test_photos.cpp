#include "test_photos.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "gfx/area_average.h"

namespace quelm::testing {

TestPicture testPhoto(const char* name) {
  const std::string path = std::string(QUELM_TEST_DATA) + "/photos/" + name + ".png";
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  SDL_FreeSurface(loaded);
  TestPicture p;
  std::vector<uint8_t> scaled(static_cast<std::size_t>(p.width * p.height * 3));
  if (!rgb || !areaAverage(static_cast<const uint8_t*>(rgb->pixels), rgb->w, rgb->h, rgb->pitch, scaled.data(), p.width,
                           p.height, p.width * 3)) {
    std::fprintf(stderr, "cannot read the test photo %s\n", path.c_str());
    std::abort();
  }
  SDL_FreeSurface(rgb);
  for (int i = 0; i < p.width * p.height; ++i) {
    const auto k = static_cast<std::size_t>(3 * i);
    p.pixels[static_cast<std::size_t>(i)] = {scaled[k], scaled[k + 1], scaled[k + 2]};
  }
  return p;
}

TestPicture receivedRgb(const ReceivedPicture& picture) {
  TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* q = &picture.pixels[static_cast<std::size_t>(y * 1280 + x * 4)];
      p.at(x, y) = {q[2], q[1], q[0]};
    }
  return p;
}

double alignedPsnr(const TestPicture& decoded, const TestPicture& source, int rows) {
  constexpr int kEdge = 8, kShift = 8;
  double best = std::numeric_limits<double>::infinity();
  for (int dy = -kShift; dy <= kShift; ++dy)
    for (int dx = -kShift; dx <= kShift; ++dx) {
      double error = 0;
      long count = 0;
      for (int y = kEdge; y < rows - kEdge; ++y) {
        const int sy = y + dy;
        if (sy < 0 || sy >= rows) continue;
        for (int x = kEdge; x < decoded.width - kEdge; ++x) {
          const int sx = x + dx;
          if (sx < 0 || sx >= source.width) continue;
          const Rgb& d = decoded.at(x, y);
          const Rgb& s = source.at(sx, sy);
          const double e[3] = {double(d.r) - s.r, double(d.g) - s.g, double(d.b) - s.b};
          error += e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
          count += 3;
        }
      }
      if (count > 0) best = std::min(best, error / static_cast<double>(count));
    }
  return 10 * std::log10(255.0 * 255.0 / best);
}

}  // namespace quelm::testing
