// TGA has no signature: a header is taken as TGA only when every field holds a value the format
// defines. The file is complete when its pixel data, run-length packets walked, covers every pixel.
#include "files/image_bytes.h"
#include "files/image_layout.h"
#include "files/imaging.h"

namespace quelm {

ImageLayout readTgaLayout(const uint8_t* d, std::size_t n) {
  if (n < 18) return {};
  const int colourMapType = d[1];
  const int type = d[2];
  const int mapEntryBits = d[7];
  const int pixelBits = d[16];
  const bool indexed = type == 1 || type == 9;
  const bool knownType = indexed || type == 2 || type == 3 || type == 10 || type == 11;
  const bool knownDepth = pixelBits == 8 || pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32;
  const bool knownMap =
      colourMapType == 0 ||
      (colourMapType == 1 && (mapEntryBits == 15 || mapEntryBits == 16 || mapEntryBits == 24 || mapEntryBits == 32));
  if (!knownType || !knownDepth || !knownMap || (indexed && colourMapType != 1) || (d[17] & 0xC0) != 0) return {};

  ImageLayout layout{kImageFormatTga, le16(d + 12), le16(d + 14), false};
  const std::size_t pixelBytes = (pixelBits + 7) / 8;
  const std::size_t mapBytes = colourMapType == 1 ? le16(d + 5) * ((mapEntryBits + 7) / 8) : 0;
  std::size_t p = 18 + d[0] + mapBytes;
  const uint64_t pixels = static_cast<uint64_t>(layout.width) * static_cast<uint64_t>(layout.height);
  if (type < 9) {
    layout.complete = p <= n && pixels * pixelBytes <= n - p;
    return layout;
  }
  for (uint64_t covered = 0; covered < pixels;) {
    if (p >= n) return layout;
    const uint8_t packet = d[p++];
    const std::size_t count = (packet & 0x7F) + 1;
    const std::size_t bytes = packet & 0x80 ? pixelBytes : count * pixelBytes;
    if (bytes > n - p) return layout;
    p += bytes;
    covered += count;
  }
  layout.complete = true;
  return layout;
}

}  // namespace quelm
