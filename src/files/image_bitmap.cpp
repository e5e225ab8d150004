// DescribeBitmap, AllocateBitmap and FreeBitmap.
#include "files/image_bitmap.h"

#include <new>

#include "files/imaging.h"

namespace quelm {

void DescribeBitmap(Bitmap& bitmap, int width, int height, int bitsPerPixel) {
  // Old pixels were sized for the previous dimensions, so a described bitmap has none until
  // AllocateBitmap succeeds.
  bitmap.pixels.reset();
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bitsPerPixel = bitsPerPixel;
}

int AllocateBitmap(Bitmap& bitmap) {
  // Checking the sides first bounds the byte count computed below.
  if (bitmap.bitsPerPixel != 24 || bitmap.width < 1 || bitmap.height < 1 ||
      !sizeWithinLimits(bitmap.width, bitmap.height))
    return kImageErrorBitmap;
  // nothrow turns a failed allocation into a null pointer, and the closing parentheses zero the
  // pixels.
  bitmap.pixels.reset(new (std::nothrow) uint8_t[static_cast<std::size_t>(bitmap.stride()) * bitmap.height]());
  return bitmap.pixels ? 1 : kImageErrorNoMemory;
}

void FreeBitmap(Bitmap& bitmap) { bitmap.pixels.reset(); }

}  // namespace quelm
