#include "platform/png_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "temp_dir.h"

namespace quelm::platform {
namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// A picture of noise with flat and graded areas, so that the rows hold both runs and detail.
std::vector<uint8_t> testRgb(int width, int height) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  std::mt19937 noise(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      px[0] = x < width / 3 ? 200 : static_cast<uint8_t>(noise());
      px[1] = static_cast<uint8_t>(x + 3 * y);
      px[2] = y < height / 2 ? static_cast<uint8_t>(255 - y) : static_cast<uint8_t>(noise());
    }
  return rgb;
}

// Every size and pixel format comes back from an independent reader (SDL_image) pixel for pixel:
// one pixel, odd widths, the widest received picture, rows with padding, and surfaces that are
// converted to RGB first.
TEST(PngFile, ReadersGetBackEveryPixelOfEverySizeAndFormat) {
  struct Case {
    int width, height;
    Uint32 format;
  };
  testing::TempDir dir;
  for (const Case c : {Case{1, 1, SDL_PIXELFORMAT_RGB24}, {7, 3, SDL_PIXELFORMAT_RGB24}, {800, 616, SDL_PIXELFORMAT_RGB24},
                       {5, 4, SDL_PIXELFORMAT_RGB888}, {33, 9, SDL_PIXELFORMAT_RGB565}, {640, 496, SDL_PIXELFORMAT_BGR24}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " " << SDL_GetPixelFormatName(c.format));
    const std::vector<uint8_t> rgb = testRgb(c.width, c.height);
    const int pitch = c.width * 3 + 5;  // rows padded, as a surface's may be
    std::vector<uint8_t> rows(static_cast<std::size_t>(pitch) * c.height, 0xEE);
    for (int y = 0; y < c.height; ++y)
      std::copy_n(&rgb[static_cast<std::size_t>(y) * c.width * 3], c.width * 3, &rows[static_cast<std::size_t>(y) * pitch]);
    const Surface source(
        SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), c.width, c.height, 24, pitch, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(source);
    const Surface picture(SDL_ConvertSurfaceFormat(source.get(), c.format, 0));
    ASSERT_TRUE(picture);
    // What the format keeps of the picture, as RGB.
    const Surface expected(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGB24, 0));

    const std::string path = (dir.path() / "picture.png").string();
    std::string error;
    ASSERT_TRUE(writePngFile(picture.get(), path, error)) << error;
    int width = 0, height = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(readPngFile(path, 1 << 24, width, height, back, error)) << error;
    ASSERT_EQ(width, c.width);
    ASSERT_EQ(height, c.height);
    for (int y = 0; y < c.height; ++y) {
      const auto* want = static_cast<const uint8_t*>(expected->pixels) + static_cast<std::ptrdiff_t>(y) * expected->pitch;
      ASSERT_TRUE(std::equal(want, want + c.width * 3, &back[static_cast<std::size_t>(y) * c.width * 3])) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace quelm::platform
