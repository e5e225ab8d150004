#include "files/image_layout.h"

#include <webp/decode.h>

#include <cstring>

#include "files/image_bitmap.h"
#include "files/image_bytes.h"
#include "files/imaging.h"

namespace quelm {

namespace {

bool startsWith(const uint8_t* data, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

ImageLayout sized(int format, int64_t width, int64_t height) { return {format, width, height, true}; }

ImageLayout bmpLayout(const uint8_t* d, std::size_t n) {
  if (n < 26) return sized(kImageFormatBmp, 0, 0);
  if (le32(d + 14) == 12) return sized(kImageFormatBmp, le16(d + 18), le16(d + 20));
  const int64_t height = static_cast<int32_t>(le32(d + 22));  // negative: stored top row first
  return sized(kImageFormatBmp, static_cast<int32_t>(le32(d + 18)), height < 0 ? -height : height);
}

ImageLayout tiffLayout(const uint8_t* d, std::size_t n) {
  const bool big = d[0] == 'M';
  auto u16 = [&](std::size_t at) { return big ? be16(d + at) : le16(d + at); };
  auto u32 = [&](std::size_t at) { return big ? be32(d + at) : le32(d + at); };
  ImageLayout layout = sized(kImageFormatTiff, 0, 0);
  if (n < 8) return layout;
  const std::size_t ifd = u32(4);
  if (ifd > n - 2) return layout;
  const std::size_t entries = u16(ifd);
  for (std::size_t i = 0; i < entries && ifd + 2 + 12 * (i + 1) <= n; ++i) {
    const std::size_t at = ifd + 2 + 12 * i;
    const uint32_t tag = u16(at);
    const uint32_t type = u16(at + 2);
    const int64_t value = type == 3 ? u16(at + 8) : type == 4 ? u32(at + 8) : 0;
    if (tag == 256) layout.width = value;
    if (tag == 257) layout.height = value;
  }
  return layout;
}

}  // namespace

ImageLayout readImageLayout(const uint8_t* d, std::size_t n) {
  if (startsWith(d, n, "BM", 2)) return bmpLayout(d, n);
  if (startsWith(d, n, "II*\0", 4) || startsWith(d, n, "MM\0*", 4)) return tiffLayout(d, n);
  if (startsWith(d, n, "\xFF\xD8\xFF", 3)) return readJpegLayout(d, n);
  if (startsWith(d, n, "RIFF", 4) && n >= 12 && std::memcmp(d + 8, "WEBP", 4) == 0) {
    int width = 0, height = 0;
    WebPGetInfo(d, n, &width, &height);
    return sized(kImageFormatCmp, width, height);
  }
  if (startsWith(d, n, "\x89PNG\r\n\x1A\n", 8))
    return n >= 24 ? sized(kImageFormatPng, be32(d + 16), be32(d + 20)) : sized(kImageFormatPng, 0, 0);
  if (startsWith(d, n, "GIF87a", 6) || startsWith(d, n, "GIF89a", 6))
    return n >= 10 ? sized(kImageFormatGif, le16(d + 6), le16(d + 8)) : sized(kImageFormatGif, 0, 0);
  if (n >= 3 && d[0] == 0x0A && d[2] == 1) return readPcxLayout(d, n);
  return readTgaLayout(d, n);
}

ImageFileInfo checkLayout(const ImageLayout& layout) {
  if (layout.format == 0) return {kImageErrorUnknownFormat, 0, 0, 0};
  if (layout.width < 1 || layout.height < 1) return {kImageErrorDamaged, layout.format, 0, 0};
  if (!sizeWithinLimits(layout.width, layout.height)) return {kImageErrorTooLarge, layout.format, 0, 0};
  return {1, layout.format, static_cast<int>(layout.width), static_cast<int>(layout.height)};
}

}  // namespace quelm
