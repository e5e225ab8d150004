/*
 * Lays out the bitmap header byte by byte, low byte first, so the result does not depend on the
 * host's byte order.
 */
#include "files/bmp_header.h"

namespace quelm {

namespace {

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

}  // namespace

std::array<uint8_t, kBmpHeaderBytes> bmpHeader(int width, int height, int rowBytes) {
  // Fields not written below stay 0, including the compression field, where 0 means uncompressed.
  std::array<uint8_t, kBmpHeaderBytes> h{};
  // Three pixels need 9 bytes, stored as 12; two such rows make 24 pixel bytes and a file size of
  // 78.
  const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(height);
  h[0] = 'B';
  h[1] = 'M';
  put32(&h[2], kBmpHeaderBytes + pixelBytes);
  put32(&h[10], kBmpHeaderBytes);
  put32(&h[14], 40);
  put32(&h[18], static_cast<uint32_t>(width));
  // A positive height is what marks the rows as bottom first.
  put32(&h[22], static_cast<uint32_t>(height));
  put16(&h[26], 1);
  put16(&h[28], 24);
  put32(&h[34], pixelBytes);
  return h;
}

}  // namespace quelm
