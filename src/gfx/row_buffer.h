// The shared row buffer: up to one screen row in screen format, pixel i at byte
// i x bytesPerPixel, and the conversions between it and rows of blue-green-red triples, the
// device-independent pixels of picture files. Scratch space: valid only until the next row
// read, conversion into it or drawing.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr int kRowBufferBytes = 2560;

struct RgbTriple {
  uint8_t blue, green, red;
};

std::array<uint8_t, kRowBufferBytes>& RowBuffer();

// Stores one pixel at byte `index` and returns index + bytesPerPixel (a 4-byte pixel gets a
// zero fourth byte). A pixel that would not fit in the buffer is not stored.
int RowPutRgb(int index, uint8_t r, uint8_t g, uint8_t b);

// Triples 0 to n - 1 of `source` into buffer pixels x to x + n - 1, and buffer pixels 0 to
// n - 1 into triples x to x + n - 1 of `destination` (3 bytes each). Pixels that would lie
// outside the buffer are left out.
void RowFromTriples(const uint8_t* source, int x, int n);
void RowToTriples(uint8_t* destination, int x, int n);

uint8_t ClampByte(int v);

}  // namespace quelm
