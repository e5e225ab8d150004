/*
 * Averages pairs of neighbouring pixels: halveRow walks a row buffer and, in the 16-bit formats,
 * hands the two words to halfMean565 or halfMean555, which differ only in the field layout they
 * pass to halfMean16.
 */
#include "store/half_size.h"

namespace quelm {

namespace {

// Red at `redShift`, green at 5 with `greenBits` bits, blue at 0, five bits each otherwise.
uint16_t halfMean16(uint16_t a, uint16_t b, int redShift, int greenBits) {
  const unsigned greenMask = (1u << greenBits) - 1;
  const unsigned red = (((a >> redShift) & 31u) + ((b >> redShift) & 31u)) / 2;
  const unsigned green = (((a >> 5) & greenMask) + ((b >> 5) & greenMask)) / 2;
  // Halving before adding drops both low bits: blue 31 and 31 give 15 + 15 = 30, while red 31 and
  // 31 stay 31.
  const unsigned blue = (a & 31u) / 2 + (b & 31u) / 2;
  return static_cast<uint16_t>((red << redShift) | (green << 5) | blue);
}

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

uint16_t halfMean565(uint16_t a, uint16_t b) { return halfMean16(a, b, 11, 6); }

uint16_t halfMean555(uint16_t a, uint16_t b) { return halfMean16(a, b, 10, 5); }

void halveRow(uint8_t* row, int outputPixels, PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
      // k must run upwards: pixel k goes to bytes 2k and 2k + 1 after its sources at 4k to 4k + 3
      // are read, so no unread pixel is overwritten.
      for (int k = 0; k < outputPixels; ++k) {
        const uint16_t a = word(row + 4 * k), b = word(row + 4 * k + 2);
        const uint16_t mean = format == PixelFormat::Rgb565 ? halfMean565(a, b) : halfMean555(a, b);
        row[2 * k] = static_cast<uint8_t>(mean);
        row[2 * k + 1] = static_cast<uint8_t>(mean >> 8);
      }
      break;
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: {
      const int n = format == PixelFormat::Bgr24 ? 3 : 4;
      for (int k = 0; k < outputPixels; ++k)
        for (int c = 0; c < n; ++c)
          row[n * k + c] = static_cast<uint8_t>(row[2 * n * k + c] / 2 + row[2 * n * k + n + c] / 2);
      break;
    }
    case PixelFormat::None: break;
  }
}

}  // namespace quelm
