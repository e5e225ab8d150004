/*
 * Recognises a picture's format from its leading bytes and turns the header into an ImageLayout,
 * without decoding a pixel. readImageLayout picks the reader: the short headers and TIFF are read
 * here, while JPEG, PCX and TGA go to their own walkers. Readers here return no error codes: a
 * header too short to hold a size yields width and height 0, and checkLayout turns that into the
 * damaged result.
 */
#include "files/image_layout.h"

#include <webp/decode.h>

#include <cstring>
#include <optional>

#include "files/image_bitmap.h"
#include "files/exif_orientation.h"
#include "files/image_bytes.h"
#include "files/imaging.h"

namespace quelm {

namespace {

// The length is passed because some signatures contain zero bytes, which would end a C string
// early. The size test comes first so that memcmp stays inside the data.
bool startsWith(const uint8_t* data, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

ImageLayout sized(int format, int64_t width, int64_t height) { return {format, width, height, true}; }

ImageLayout bmpLayout(const uint8_t* d, std::size_t n) {
  if (n < 26) return sized(kImageFormatBmp, 0, 0);
  // A 12-byte info header holds 16-bit sizes; the longer ones hold signed 32-bit sizes.
  if (le32(d + 14) == 12) return sized(kImageFormatBmp, le16(d + 18), le16(d + 20));
  // Widened to 64 bits before the sign is turned, so even the lowest 32-bit value can be negated.
  const int64_t height = static_cast<int32_t>(le32(d + 22));  // negative: stored top row first
  return sized(kImageFormatBmp, static_cast<int32_t>(le32(d + 18)), height < 0 ? -height : height);
}

// TIFF: the first directory gives the size and where the strips (or tiles) lie; the file is
// complete when every strip's bytes are inside it. The decoder would otherwise fill a missing
// strip from an earlier one without a word.
ImageLayout tiffLayout(const uint8_t* d, std::size_t n) {
  const bool big = d[0] == 'M';
  auto u16 = [&](std::size_t at) { return big ? be16(d + at) : le16(d + at); };
  auto u32 = [&](std::size_t at) { return big ? be32(d + at) : le32(d + at); };
  ImageLayout layout = sized(kImageFormatTiff, 0, 0);
  if (n < 8) return layout;
  const std::size_t ifd = u32(4);
  // n is at least 8 here, so n - 2 cannot wrap, and the two-byte entry count lies inside the file.
  if (ifd > n - 2) return layout;
  // A tag's values: SHORT or LONG, inline when they fit in four bytes, else at an offset.
  struct Values {
    uint32_t type = 0, count = 0;
    std::size_t at = 0;
  };
  auto value = [&](const Values& v, uint32_t i) -> std::optional<uint64_t> {
    const std::size_t size = v.type == 3 ? 2 : 4;
    const std::size_t at = v.at + i * size;
    if (at + size > n) return std::nullopt;
    return v.type == 3 ? u16(at) : u32(at);
  };
  Values offsets, counts;
  const std::size_t entries = u16(ifd);
  for (std::size_t i = 0; i < entries && ifd + 2 + 12 * (i + 1) <= n; ++i) {
    const std::size_t at = ifd + 2 + 12 * i;
    const uint32_t tag = u16(at);
    Values v{u16(at + 2), u32(at + 4), at + 8};
    if (v.type != 3 && v.type != 4) continue;
    // Two SHORTs take 4 bytes and stay inline; three take 6, so the field holds their offset
    // instead.
    if (static_cast<uint64_t>(v.count) * (v.type == 3 ? 2 : 4) > 4) v.at = u32(at + 8);
    if (tag == 256 || tag == 257) {
      const int64_t size = value(v, 0).value_or(0);
      (tag == 256 ? layout.width : layout.height) = size;
    }
    if (tag == 273 || tag == 324) offsets = v;
    if (tag == 279 || tag == 325) counts = v;
  }
  // counts.type stays 0 when the file has no byte-count tag. Each strip then counts as one byte
  // long, so only its start is checked.
  if (offsets.count == 0 || (counts.type != 0 && counts.count < offsets.count)) {
    layout.complete = false;
    return layout;
  }
  for (uint32_t i = 0; i < offsets.count; ++i) {
    const auto start = value(offsets, i);
    const auto length = counts.type != 0 ? value(counts, i) : std::optional<uint64_t>(1);
    // Both values come from at most 32 bits, so the 64-bit sum cannot wrap. With n = 1000, a strip
    // at 900 may hold 100 bytes but not 101.
    if (!start || !length || *start + *length > n) {
      layout.complete = false;
      return layout;
    }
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
    // The result can be ignored: a refused header leaves both sizes at 0.
    WebPGetInfo(d, n, &width, &height);
    return sized(kImageFormatCmp, width, height);
  }
  if (startsWith(d, n, "\x89PNG\r\n\x1A\n", 8))
    return n >= 24 ? sized(kImageFormatPng, be32(d + 16), be32(d + 20)) : sized(kImageFormatPng, 0, 0);
  if (startsWith(d, n, "GIF87a", 6) || startsWith(d, n, "GIF89a", 6))
    return n >= 10 ? sized(kImageFormatGif, le16(d + 6), le16(d + 8)) : sized(kImageFormatGif, 0, 0);
  // PCX has only this weak two-byte test and TGA no signature test here, so both come after the
  // distinct signatures.
  if (n >= 3 && d[0] == 0x0A && d[2] == 1) return readPcxLayout(d, n);
  return readTgaLayout(d, n);
}

// Ignores complete and supported, so a truncated file with a good header still gets result 1; the
// loader tests those two itself. The limits are checked before the sizes are narrowed to int.
ImageFileInfo checkLayout(const ImageLayout& layout) {
  if (layout.format == 0) return {kImageErrorUnknownFormat, 0, 0, 0};
  if (layout.width < 1 || layout.height < 1) return {kImageErrorDamaged, layout.format, 0, 0};
  if (!sizeWithinLimits(layout.width, layout.height)) return {kImageErrorTooLarge, layout.format, 0, 0};
  const bool swapped = swapsSides(layout.orientation);
  return {1, layout.format, static_cast<int>(swapped ? layout.height : layout.width),
          static_cast<int>(swapped ? layout.width : layout.height)};
}

}  // namespace quelm
