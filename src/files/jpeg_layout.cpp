// JPEG: the frame header gives the size and the first EXIF segment the orientation; the file is
// complete when its marker chain, entropy-coded scans included, reaches the end-of-image marker.
#include <cstring>

#include "files/exif_orientation.h"
#include "files/image_bytes.h"
#include "files/image_layout.h"
#include "files/imaging.h"

namespace quelm {

namespace {

bool isFrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
bool isRestartMarker(uint8_t m) { return m >= 0xD0 && m <= 0xD7; }

}  // namespace

ImageLayout readJpegLayout(const uint8_t* d, std::size_t n) {
  ImageLayout layout{kImageFormatJpeg, 0, 0, false};
  std::size_t p = 2;
  bool exifSeen = false;
  for (;;) {
    while (p < n && d[p] != 0xFF) ++p;  // stray bytes between segments are skipped, as decoders do
    while (p < n && d[p] == 0xFF) ++p;
    if (p >= n) return layout;
    const uint8_t marker = d[p++];
    if (marker == 0xD9) {
      layout.complete = layout.width > 0;
      return layout;
    }
    if (marker == 0x01 || marker == 0xD8 || isRestartMarker(marker)) continue;
    if (n - p < 2) return layout;
    const std::size_t length = be16(d + p);
    if (length < 2 || length > n - p) return layout;
    if (marker == 0xE1 && !exifSeen && length >= 8 && std::memcmp(d + p + 2, "Exif\0\0", 6) == 0) {
      layout.orientation = exifOrientation(d + p + 2, length - 2);
      exifSeen = true;
    }
    if (isFrameMarker(marker) && layout.width == 0 && length >= 7) {
      layout.height = be16(d + p + 3);
      layout.width = be16(d + p + 5);
    }
    p += length;
    if (marker == 0xDA) {  // entropy-coded data runs to the next marker other than a restart
      while (p + 1 < n && !(d[p] == 0xFF && d[p + 1] != 0 && d[p + 1] != 0xFF && !isRestartMarker(d[p + 1]))) ++p;
      if (p + 1 >= n) return layout;
    }
  }
}

}  // namespace quelm
