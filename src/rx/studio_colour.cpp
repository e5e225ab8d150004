#include "rx/studio_colour.h"

#include <cmath>

namespace quelm {

namespace {

uint8_t clip(double v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : std::lround(v)); }

}  // namespace

StudioRgb studioColour(uint8_t y, uint8_t redDifference, uint8_t blueDifference) {
  // Luminance widened by 255/219, the differences by 255/224 and the weights 1.402, 1.772 and
  // the green terms 0.344136 and 0.714136 of R-Y and B-Y.
  const double l = (y - 16) * (255.0 / 219.0);
  const double cr = (redDifference - 128) * (255.0 / 224.0), cb = (blueDifference - 128) * (255.0 / 224.0);
  return {clip(l + 1.402 * cr), clip(l - 0.344136 * cb - 0.714136 * cr), clip(l + 1.772 * cb)};
}

}  // namespace quelm
