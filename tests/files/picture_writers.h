// Small pictures and test-side writers of the simple formats the imaging component reads, so
// every case is built from known pixels instead of opaque binary fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelm::testing {

// Pixels as blue, green, red bytes, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;
  const uint8_t* pixel(int x, int y) const { return &bgr[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Every pixel a different colour, so flips, mirrors and shifts show.
Picture gradientPicture(int width, int height);
// Flat blocks of `block` x `block` pixels in strong colours (cut at the edges), for lossy codecs.
Picture blockPicture(int width, int height, int block);
// Smooth waves in all three colours: detail that lossy codecs keep better at higher quality.
Picture wavePicture(int width, int height);

std::string bmp24(const Picture& picture, bool topDown);
std::string bmp8(const Picture& picture);                     // palette of the picture's colours, bottom row first
std::string tiffRgb(const Picture& picture, bool bigEndian);  // uncompressed, one strip
std::string tiffStrips(const Picture& picture, int rowsPerStrip);  // uncompressed, little-endian
// Deflate-compressed strips through libtiff; `stripAt` receives where each strip's bytes lie.
std::string tiffDeflate(const Picture& picture, int rowsPerStrip,
                        std::vector<std::pair<std::size_t, std::size_t>>* stripAt = nullptr);
std::string pcx24(const Picture& picture);                    // three colour planes, run-length coded
std::string pcx8(const Picture& picture);                     // 256-colour palette at the end
std::string pcxRgba(const Picture& picture);                  // four planes: red, green, blue, opaque alpha
std::string tgaRle(const Picture& picture, bool topDown);     // true colour, run-length coded
std::string jpeg(const Picture& picture, int quality);        // baseline JFIF, through SDL2_image
std::string png(const Picture& picture);                      // through SDL2_image

}  // namespace quelm::testing
