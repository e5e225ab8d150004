/*
 * Converts pixels between the screen format of the shared row buffer and blue-green-red triples.
 * The format is derived from the display record on each call, so with 0 bytes per pixel the row
 * conversions copy nothing. Requests are cut to what the 2560 bytes can hold.
 */
#include "gfx/row_buffer.h"

#include <algorithm>
#include <cstring>

#include "gfx/gfx_state.h"

namespace quelm {

namespace {

// The number of the n pixels from pixel `first` on that fit in the buffer.
int fitting(int first, int n, int bytesPerPixel) {
  if (bytesPerPixel <= 0 || first < 0 || n <= 0) return 0;
  // At 4 bytes a pixel the buffer holds 640, so 20 pixels from pixel 630 are cut to 10. A start
  // past the end gives a negative room, which the clamp turns into 0.
  return std::clamp(kRowBufferBytes / bytesPerPixel - first, 0, n);
}

}  // namespace

std::array<uint8_t, kRowBufferBytes>& RowBuffer() { return gfxState().rowBuffer; }

int RowPutRgb(int index, uint8_t r, uint8_t g, uint8_t b) {
  const DisplayInfo& d = gfxState().display;
  const int bpp = d.bytesPerPixel;
  if (index >= 0 && index + bpp <= kRowBufferBytes)
    storePixel(formatOf(d.vesaMode, d.bytesPerPixel), RowBuffer().data() + index, r, g, b, true);
  return index + bpp;
}

void RowFromTriples(const uint8_t* source, int x, int n) {
  const DisplayInfo& d = gfxState().display;
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  const int bpp = d.bytesPerPixel;
  n = fitting(x, n, bpp);
  if (format == PixelFormat::None || n == 0) return;
  uint8_t* out = RowBuffer().data() + x * bpp;
  if (format == PixelFormat::Bgr24) {
    std::memcpy(out, source, static_cast<std::size_t>(n) * 3);
    return;
  }
  for (int i = 0; i < n; ++i, source += 3, out += bpp) storePixel(format, out, source[2], source[1], source[0], true);
}

void RowToTriples(uint8_t* destination, int x, int n) {
  const DisplayInfo& d = gfxState().display;
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  const int bpp = d.bytesPerPixel;
  // Only the buffer side is limited, and it is read from pixel 0. x offsets the destination, which
  // the caller must make large enough for x + n triples.
  n = fitting(0, n, bpp);
  if (format == PixelFormat::None || n == 0 || x < 0) return;
  const uint8_t* in = RowBuffer().data();
  uint8_t* out = destination + x * 3;
  if (format == PixelFormat::Bgr24) {
    std::memcpy(out, in, static_cast<std::size_t>(n) * 3);
    return;
  }
  for (int i = 0; i < n; ++i, in += bpp, out += 3) {
    const uint32_t rgb = loadPixel(format, in);
    out[0] = static_cast<uint8_t>(rgb);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb >> 16);
  }
}

uint8_t ClampByte(int v) { return static_cast<uint8_t>(v > 255 ? 255 : v < 0 ? 0 : v); }

}  // namespace quelm
