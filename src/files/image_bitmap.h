// Checks shared by the operations that take a bitmap.
#pragma once

#include <cstdint>

#include "files/imaging.h"

namespace quelm {

// Whether a picture of width x height lies within the component's limits.
inline bool sizeWithinLimits(int64_t width, int64_t height) {
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
}

// Whether the bitmap is allocated and holds triples of the depth the call names.
inline bool bitmapReady(const Bitmap& bitmap, int bitsPerPixel) {
  return bitmap.pixels && bitsPerPixel == 24 && bitmap.bitsPerPixel == 24;
}

}  // namespace quelm
