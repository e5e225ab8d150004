/*
 * Loads PNG photos, scales them to the wanted size and measures how close a decoded picture comes
 * to its source. Both photoPsnr overloads hand a pixel-reading function to one template, which
 * tries 17 x 17 whole-pixel offsets and turns the smallest mean squared error into decibels. The
 * default set of photos is built on first use and shared by later callers.
 */
#include "natural_photos.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "pixels/area_average.h"

namespace quelm::testing {

namespace {

constexpr const char* kPhotoNames[] = {"astronaut", "chelsea", "coffee", "ihc", "rocket"};
constexpr int kEdge = 8;
// This must not exceed kEdge: the column loop has no bounds check and relies on x + dx staying
// inside the source. With both at 8, the leftmost read is 8 - 8 = 0 and the rightmost is width - 9
// + 8 = width - 1.
constexpr int kMaxOffset = 8;

TestPicture loadScaled(const std::string& path, int width = 320, int height = 256) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  SDL_FreeSurface(loaded);
  TestPicture p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<std::size_t>(width * height));
  std::vector<uint8_t> scaled(static_cast<std::size_t>(p.width * p.height * 3));
  // A photo that cannot be loaded, converted or scaled ends the whole test program, so callers
  // never receive a blank picture.
  if (!rgb || !areaAverage(static_cast<const uint8_t*>(rgb->pixels), rgb->w, rgb->h, rgb->pitch, scaled.data(),
                           p.width, p.height, p.width * 3)) {
    std::fprintf(stderr, "cannot read the test photo %s\n", path.c_str());
    std::abort();
  }
  SDL_FreeSurface(rgb);
  for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = {scaled[3 * i], scaled[3 * i + 1], scaled[3 * i + 2]};
  return p;
}

template <typename Pixel>
double psnrAtBestOffset(Pixel decodedAt, const TestPicture& source, int rows) {
  double best = std::numeric_limits<double>::infinity();
  for (int dy = -kMaxOffset; dy <= kMaxOffset; ++dy) {
    for (int dx = -kMaxOffset; dx <= kMaxOffset; ++dx) {
      double error = 0;
      long count = 0;
      for (int y = kEdge; y < rows - kEdge; ++y) {
        const int sy = y + dy;
        if (sy < 0 || sy >= rows) continue;
        for (int x = kEdge; x < source.width - kEdge; ++x) {
          const Rgb d = decodedAt(x, y), s = source.at(x + dx, sy);
          const double er = d.r - s.r, eg = d.g - s.g, eb = d.b - s.b;
          error += er * er + eg * eg + eb * eb;
          count += 3;
        }
      }
      best = std::min(best, error / static_cast<double>(count));
    }
  }
  // The floor of 1e-9 keeps identical pictures finite, at about 138 dB. A mean squared error of
  // 65.025 gives 30 dB.
  return 10 * std::log10(255.0 * 255.0 / std::max(best, 1e-9));
}

}  // namespace

const std::vector<NamedPhoto>& naturalPhotos() {
  static const std::vector<NamedPhoto> photos = [] {
    std::vector<NamedPhoto> v;
    for (const char* name : kPhotoNames)
      v.push_back({name, loadScaled(std::string(QUELM_TEST_DATA) + "/photos/" + name + ".png")});
    return v;
  }();
  return photos;
}

TestPicture naturalPhoto(const char* name, int width, int height) {
  return loadScaled(std::string(QUELM_TEST_DATA) + "/photos/" + name + ".png", width, height);
}

double photoPsnr(const std::vector<uint8_t>& decoded, const TestPicture& source, int rows) {
  return psnrAtBestOffset(
      [&](int x, int y) {
        // A row of 1280 bytes holds 320 pixels of four bytes, so pixel (5, 2) starts at byte 2580.
        const uint8_t* p = &decoded[static_cast<std::size_t>(y * 1280 + x * 4)];
        return Rgb{p[2], p[1], p[0]};
      },
      source, rows);
}

double photoPsnr(const TestPicture& decoded, const TestPicture& source, int rows) {
  return psnrAtBestOffset([&](int x, int y) { return decoded.at(x, y); }, source, rows);
}

}  // namespace quelm::testing
