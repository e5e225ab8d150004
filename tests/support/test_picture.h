// Pictures to send: colour bars and a natural-looking scene, 320 x 256 in 8-bit RGB.
#pragma once

#include <cstdint>
#include <vector>

namespace quelm::testing {

struct Rgb {
  uint8_t r, g, b;
};

struct TestPicture {
  int width = 320;
  int height = 256;
  std::vector<Rgb> pixels = std::vector<Rgb>(320 * 256);
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Eight vertical bars of 40 pixels: white, yellow, cyan, green, magenta, red, blue, black.
TestPicture colourBars();
inline constexpr Rgb kBarColours[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                       {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};

// A landscape of smooth and textured areas with 1/f fractal detail, like a photograph (fixed seed).
TestPicture naturalScene();

// A photograph the receiver was not tuned on: an espresso cup on a wooden table (CC0, from
// scikit-image's sample data; tests/data/rx/README.md), 320 x 256.
TestPicture coffeePhoto();

// Peak signal-to-noise ratio in dB of `decoded` (rows of 1280 bytes in blue-green-red-zero
// order) against `source`, over `rows` rows and 319 columns, at the best alignment within a few
// pixels and rows. The source is first resampled to the 319 columns the receiver decodes.
double pictureQuality(const std::vector<uint8_t>& decoded, const TestPicture& source, int rows);

}  // namespace quelm::testing
