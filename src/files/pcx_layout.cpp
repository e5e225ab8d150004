// PCX: the window in the header gives the size; the file is complete when the run-length data
// covers every plane line and, for 256-colour pictures, a palette follows it.
#include "files/image_bytes.h"
#include "files/image_layout.h"
#include "files/imaging.h"

namespace quelm {

ImageLayout readPcxLayout(const uint8_t* d, std::size_t n) {
  ImageLayout layout{kImageFormatPcx, 0, 0, false};
  if (n < 128) return layout;
  const int64_t xMin = le16(d + 4), yMin = le16(d + 6), xMax = le16(d + 8), yMax = le16(d + 10);
  const int bitsPerPixel = d[3];
  const int planes = d[65];
  const uint64_t bytesPerLine = le16(d + 66);
  // The decoder reads 1 bit in 1 to 4 planes, and 8 bits in one plane (256 colours) or three.
  layout.supported =
      (bitsPerPixel == 1 && planes >= 1 && planes <= 4) || (bitsPerPixel == 8 && (planes == 1 || planes == 3));
  if (xMax < xMin || yMax < yMin) return layout;
  // The decoder keeps the line length in a signed 16-bit number: longer lines would make it ask
  // for a negative size.
  if (bytesPerLine >= 32768) return layout;
  layout.width = xMax - xMin + 1;
  layout.height = yMax - yMin + 1;
  if (bytesPerLine * 8 < static_cast<uint64_t>(layout.width) * bitsPerPixel || planes < 1) {
    layout.width = 0;  // lines too short for the picture: no usable size
    return layout;
  }
  const uint64_t total = bytesPerLine * planes * static_cast<uint64_t>(layout.height);
  std::size_t p = 128;
  for (uint64_t decoded = 0; decoded < total;) {
    if (p >= n) return layout;
    const uint8_t b = d[p++];
    if ((b & 0xC0) == 0xC0) {
      if (p >= n) return layout;
      ++p;
      decoded += b & 0x3F;
    } else {
      ++decoded;
    }
  }
  layout.complete = !(bitsPerPixel == 8 && planes == 1) || n - p >= 769;
  return layout;
}

}  // namespace quelm
