/*
 * Maps a quality factor to an encoder quality by straight lines between the fixed points of a
 * table for each format.
 */
#include "files/image_quality.h"

#include <cstddef>

#include "files/imaging.h"

namespace quelm {

namespace {

struct Point {
  int factor;
  int quality;
};

// Sorted by factor. The station's LOW-Q, middle and HIGH-Q factors give 30, 60 and 90 in both.
constexpr Point kJpeg[] = {{2, 95}, {7, 90}, {35, 60}, {130, 30}, {255, 5}};
constexpr Point kCmp[] = {{-8, 5}, {-6, 30}, {-4, 60}, {-2, 90}, {-1, 95}};

// Division truncates toward zero: JPEG factor 20 gives 90 + 13 * -30 / 28 = 77. Neighbouring
// points must differ in factor, or the divisor would be 0.
template <std::size_t N>
int interpolate(const Point (&points)[N], int factor) {
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const Point& a = points[i];
    const Point& b = points[i + 1];
    if (factor >= a.factor && factor <= b.factor)
      return a.quality + (factor - a.factor) * (b.quality - a.quality) / (b.factor - a.factor);
  }
  return 0;
}

}  // namespace

int encoderQuality(int format, int factor) {
  if (format == kImageFormatJpeg) return interpolate(kJpeg, factor);
  if (format == kImageFormatCmp) return interpolate(kCmp, factor);
  return 0;
}

}  // namespace quelm
