// The three screen pixel formats (0x112 with 3 or 4 bytes a pixel) and the conversions
// between them and red, green, blue components. Truncating on the way in, shifting on the
// way out, so a pixel read back and written again gives the same bytes.
#pragma once

#include <cstdint>

namespace quelm {

enum class PixelFormat : uint8_t {
  None,    // no usable mode: nothing is converted
  Rgb555,  // 0x110: little-endian word, bit 15 = 0, red 14-10, green 9-5, blue 4-0
  Rgb565,  // 0x111: little-endian word, red 15-11, green 10-5, blue 4-0
  Bgr24,   // 0x112 with 3 bytes: blue, green, red
  Bgrx32,  // 0x112 with 4 bytes: blue, green, red, a fourth byte
};

inline uint16_t encodeRgb555(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
}

inline uint16_t encodeRgb565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

inline uint32_t decodeRgb555(uint16_t w) {
  const uint32_t r = (w >> 7) & 0xF8, g = (w >> 2) & 0xF8, b = (w << 3) & 0xF8;
  return (r << 16) | (g << 8) | b;
}

inline uint32_t decodeRgb565(uint16_t w) {
  const uint32_t r = (w >> 8) & 0xF8, g = (w >> 3) & 0xFC, b = (w << 3) & 0xF8;
  return (r << 16) | (g << 8) | b;
}

// Writes one pixel at p. The fourth byte of a 4-byte pixel is set to 0 when `clearFourth`,
// else left as it was.
inline void storePixel(PixelFormat format, uint8_t* p, uint8_t r, uint8_t g, uint8_t b, bool clearFourth) {
  switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: {
      const uint16_t w = format == PixelFormat::Rgb555 ? encodeRgb555(r, g, b) : encodeRgb565(r, g, b);
      p[0] = static_cast<uint8_t>(w);
      p[1] = static_cast<uint8_t>(w >> 8);
      break;
    }
    case PixelFormat::Bgrx32:
      if (clearFourth) p[3] = 0;
      [[fallthrough]];
    case PixelFormat::Bgr24:
      p[0] = b;
      p[1] = g;
      p[2] = r;
      break;
    case PixelFormat::None: break;
  }
}

// Reads one pixel at p as 0x00RRGGBB.
inline uint32_t loadPixel(PixelFormat format, const uint8_t* p) {
  switch (format) {
    case PixelFormat::Rgb555: return decodeRgb555(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    case PixelFormat::Rgb565: return decodeRgb565(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    case PixelFormat::None: break;
  }
  return 0;
}

}  // namespace quelm
