/*
 * Reads a photo's orientation through libexif and applies it to 24-bit pixels. The copy walks the
 * upright picture and works out for each place which stored pixel belongs there, so every upright
 * pixel is written exactly once.
 */
#include "files/exif_orientation.h"

#include <libexif/exif-data.h>

#include <cstring>

namespace quelm {

int exifOrientation(const uint8_t* payload, std::size_t size) {
  // The length test comes first so that the comparison cannot read past a short payload.
  if (size < 6 || std::memcmp(payload, "Exif\0\0", 6) != 0) return 1;
  ExifData* data = exif_data_new_from_data(payload, static_cast<unsigned int>(size));
  if (!data) return 1;
  int orientation = 1;
  const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  // The getter reads two bytes without knowing the entry's length, so type, count and size are
  // checked beforehand.
  if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
    orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
  // The entry belongs to data, so its value has to be taken out before this release.
  exif_data_unref(data);
  return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

void orientPixels(const uint8_t* stored, int storedWidth, int storedHeight, int orientation, uint8_t* upright,
                  std::ptrdiff_t uprightStride) {
  const bool swapped = swapsSides(orientation);
  // w and h are the upright sides: a stored 4 x 3 picture with orientation 6 gives w = 3 and h =
  // 4.
  const int w = swapped ? storedHeight : storedWidth, h = swapped ? storedWidth : storedHeight;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // In that 4 x 3 example, upright (0, 0) reads stored (0, 2), the bottom left corner, and
      // upright (2, 3) reads stored (3, 0), the top right one.
      int sx = x, sy = y;
      switch (orientation) {  // how the stored picture lies
        case 2: sx = w - 1 - x; break;                  // mirrored left to right
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;  // upside down
        case 4: sy = h - 1 - y; break;                  // mirrored top to bottom
        case 5: sx = y, sy = x; break;                  // mirrored along the diagonal
        case 6: sx = y, sy = w - 1 - x; break;          // a quarter turn anticlockwise
        case 7: sx = h - 1 - y, sy = w - 1 - x; break;  // mirrored along the other diagonal
        case 8: sx = h - 1 - y, sy = x; break;          // a quarter turn clockwise
        default: break;
      }
      // Fill bytes at the end of an upright row are left untouched.
      std::memcpy(upright + y * uprightStride + x * 3, stored + (static_cast<std::ptrdiff_t>(sy) * storedWidth + sx) * 3, 3);
    }
}

}  // namespace quelm
