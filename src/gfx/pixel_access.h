// The one way the station touches the screen: single pixels in red, green, blue and row
// segments in screen format. Coordinates outside the 640 x 480 screen are clipped: such
// pixels are neither written nor read (a read gives 0), and a row segment moves only its
// pixels on the screen, each at its own place in the buffer.
#pragma once

#include <cstdint>

namespace quelm {

void PutPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
// 0x00RRGGBB; the low bits a 16-bit format lacks are 0.
uint32_t GetPixel(int x, int y);

// n pixels of row y from column x into RowBuffer() from byte 0, without conversion.
void ReadRow(int y, int x, int n);
// n pixels from the start of RowBuffer(), or of any buffer in screen format, to row y at x.
void WriteRow(int y, int x, int n);
void WriteRowFrom(const uint8_t* source, int y, int x, int n);

}  // namespace quelm
