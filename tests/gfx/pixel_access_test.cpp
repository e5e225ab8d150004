/*
 * Checks how colours are stored in the emulated display surface and read back, in 15, 16, 24 and
 * 32 bits a pixel. The tests that touch pixels open a display first, because pixel size and row
 * pitch follow from the mode. Some go straight to the surface with PutPixel and GetPixel. The
 * others build pixels in the shared row buffer and then move them to the screen or back into
 * colour triples, so they fill that buffer with a marker byte to see which bytes were touched.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx/display_info.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "platform/display_surface.h"
#include "test_display.h"

namespace quelm {
namespace {

using testing::kScreenFormats;
using testing::openTestDisplay;

// The pointer leads straight into the surface's pixel vector and is good just until that vector is
// replaced, for instance by opening another display. The position is not range-checked.
const uint8_t* surfaceAt(int x, int y) {
  const auto& s = platform::displaySurface();
  return s.pixels.data() + y * s.pitch + x * displayInfo().bytesPerPixel;
}

// Joins two bytes with the low byte first, so it fits the 15-bit and 16-bit formats.
uint16_t wordAt(int x, int y) { return static_cast<uint16_t>(surfaceAt(x, y)[0] | (surfaceAt(x, y)[1] << 8)); }

// Five bits read back as 0xF8 and six as 0xFC, because the dropped low bits return as zeros. In
// 15-bit mode the top bit of the word stays clear, hence 0x7FFF.
TEST(PixelFormats, WhiteIsStoredAndReadBackAsEachFormatHoldsIt) {
  ASSERT_TRUE(openTestDisplay(0x111, 16));
  PutPixel(10, 20, 255, 255, 255);
  EXPECT_EQ(wordAt(10, 20), 0xFFFF);
  EXPECT_EQ(GetPixel(10, 20), 0x00F8FCF8u);

  ASSERT_TRUE(openTestDisplay(0x110, 15));
  PutPixel(10, 20, 255, 255, 255);
  EXPECT_EQ(wordAt(10, 20), 0x7FFF);
  EXPECT_EQ(GetPixel(10, 20), 0x00F8F8F8u);
}

TEST(PixelFormats, ComponentsLandInTheirBitsAndTruncate) {
  struct Case {
    uint16_t mode;
    int bits;
    uint8_t r, g, b;
    std::vector<uint8_t> stored;
    uint32_t read;
  };
  // Worked case for 15 bits: 0x0F, 0x17, 0x2F shifted right by 3 give 1, 2 and 5, and 1 << 10 | 2
  // << 5 | 5 is 0x0445, stored as 45 04. With 16 bits green keeps six bits, 0x17 >> 2 = 5, so the
  // word is 0x08A5.
  const Case cases[] = {
      {0x110, 15, 0xFF, 0, 0, {0x00, 0x7C}, 0xF80000},
      {0x110, 15, 0, 0xFF, 0, {0xE0, 0x03}, 0x00F800},
      {0x110, 15, 0x0F, 0x17, 0x2F, {0x45, 0x04}, 0x081028},
      {0x111, 16, 0, 0xFF, 0, {0xE0, 0x07}, 0x00FC00},
      {0x111, 16, 0x0F, 0x17, 0x2F, {0xA5, 0x08}, 0x081428},
      {0x112, 24, 0x12, 0x34, 0x56, {0x56, 0x34, 0x12}, 0x123456},
      {0x112, 32, 0x12, 0x34, 0x56, {0x56, 0x34, 0x12, 0xEE}, 0x123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.mode << " " << c.bits << " " << int(c.r) << int(c.g) << int(c.b));
    ASSERT_TRUE(openTestDisplay(c.mode, c.bits));
    if (c.bits == 32) platform::displaySurface().pixels[3 * 4 + 3] = 0xEE;  // PutPixel leaves it alone
    PutPixel(3, 0, c.r, c.g, c.b);
    EXPECT_EQ(std::vector<uint8_t>(surfaceAt(3, 0), surfaceAt(3, 0) + c.stored.size()), c.stored);
    EXPECT_EQ(GetPixel(3, 0), c.read);
  }
}

TEST(PixelFormats, ThreeBytePixelsAcrossA64KbBoundary) {
  ASSERT_TRUE(openTestDisplay(0x112, 24));
  // The pixels at video addresses 65535 (1 byte before the first 64 KB boundary) and 131070
  // (2 bytes before the second) straddle a window end on a banked card.
  const int pitch = 640 * 3;
  // With 1920 bytes a row, 65535 is row 34, column 85, and 131070 is row 68, column 170. Red is
  // the third byte, at address + 2, which falls beyond the boundary in both cases.
  for (int address : {65535, 131070}) {
    const int y = address / pitch, x = (address % pitch) / 3;
    PutPixel(x, y, 0xAB, 0xCD, 0xEF);
    EXPECT_EQ(GetPixel(x, y), 0xABCDEFu) << address;
    EXPECT_EQ(platform::displaySurface().pixels[address + 2], 0xAB) << address;
  }
}

// RowPutRgb returns the offset for the next pixel, so calls can be chained. The offset moves on
// even when the pixel did not fit and nothing was stored.
TEST(RowPutRgb, AdvancesByTheBytesOfOnePixelAndClearsTheFourthByte) {
  for (const auto& f : kScreenFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(openTestDisplay(f));
    RowBuffer().fill(0xEE);
    const int next = RowPutRgb(0, 0x12, 0x34, 0x56);
    EXPECT_EQ(next, displayInfo().bytesPerPixel);
    EXPECT_EQ(RowPutRgb(next, 0x12, 0x34, 0x56), 2 * next);
    // Unlike PutPixel, which keeps the fourth byte, RowPutRgb overwrites the marker there with 0.
    if (next == 4) {
      EXPECT_EQ(RowBuffer()[3], 0);
    }
    EXPECT_EQ(RowBuffer()[2 * next], 0xEE);
    // A pixel that would not fit is not stored.
    EXPECT_EQ(RowPutRgb(kRowBufferBytes - 1, 1, 2, 3), kRowBufferBytes - 1 + next);
    EXPECT_EQ(RowBuffer()[kRowBufferBytes - 1], 0xEE);
  }
}

TEST(TripleRows, RoundTripKeepsTheBitsEachFormatHolds) {
  std::array<uint8_t, 3 * 640> triples;
  // Spreads values over the whole byte range, low bits included, so that lost bits show up.
  for (std::size_t i = 0; i < triples.size(); ++i) triples[i] = static_cast<uint8_t>(i * 37 + i / 7);
  for (const auto& f : kScreenFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(openTestDisplay(f));
    RowBuffer().fill(0xEE);
    RowFromTriples(triples.data(), 0, 640);
    std::array<uint8_t, 3 * 644> back{};
    // Triple 4 starts at byte 12, which is why the array has room for 644 triples and the
    // comparison below adds 12.
    RowToTriples(back.data(), 4, 640);
    // The triples are in blue, green, red order. Two-byte formats keep the top five bits of blue
    // and red; green keeps six in mode 0x111 and five in 0x110.
    const uint8_t keepBlueRed = f.mode == 0x112 ? 0xFF : 0xF8;
    const uint8_t keepGreen = f.mode == 0x112 ? 0xFF : f.mode == 0x111 ? 0xFC : 0xF8;
    for (int i = 0; i < 640; ++i) {
      ASSERT_EQ(back[12 + 3 * i + 0], triples[3 * i + 0] & keepBlueRed) << i;
      ASSERT_EQ(back[12 + 3 * i + 1], triples[3 * i + 1] & keepGreen) << i;
      ASSERT_EQ(back[12 + 3 * i + 2], triples[3 * i + 2] & keepBlueRed) << i;
    }
    EXPECT_EQ(back[0], 0);  // nothing before triple x
    if (f.bitsPerPixel == 32) {
      EXPECT_EQ(RowBuffer()[3], 0);
    }
  }
}

TEST(TripleRows, ConvertIntoPixelsFromX) {
  ASSERT_TRUE(openTestDisplay(0x111, 16));
  const uint8_t triple[3] = {0xFF, 0, 0};  // blue
  RowBuffer().fill(0);
  RowFromTriples(triple, 5, 1);
  // Pixel 5 starts at byte 10 with two bytes a pixel, and full blue fills the low five bits of its
  // word.
  EXPECT_EQ(RowBuffer()[10], 0x1F);
  EXPECT_EQ(RowBuffer()[8], 0);
  RowFromTriples(triple, 1280, 1);  // beyond the buffer: left out
}

TEST(RowTransfers, MoveSegmentsAndClipAtTheScreenEdges) {
  for (const auto& f : kScreenFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(openTestDisplay(f));
    const int bpp = displayInfo().bytesPerPixel;
    int at = 0;
    // Red is 20 times the pixel's place in the buffer, so a colour read from the screen tells
    // which buffer pixel landed there.
    for (int i = 0; i < 10; ++i) at = RowPutRgb(at, static_cast<uint8_t>(i * 20), 100, 200);
    WriteRow(7, 635, 10);  // five pixels fit
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GetPixel(635 + i, 7) >> 16, (i * 20u) & (bpp == 2 ? 0xF8 : 0xFF));
    EXPECT_EQ(GetPixel(0, 8), 0u);  // nothing wrapped round to the next row

    WriteRow(9, -3, 10);  // pixels 3 to 9 of the buffer at columns 0 to 6
    // Clipping on the left must skip source pixels too: column 0 of row 9 shows buffer pixel 3,
    // the same one that column 638 of row 7 received (635 + 3).
    EXPECT_EQ(GetPixel(0, 9), GetPixel(638, 7));
    WriteRow(480, 0, 10);
    WriteRow(-1, 0, 10);

    RowBuffer().fill(0x11);
    // Columns 630 to 639 go to buffer pixels 0 to 9, so column 635 is found at pixel 5 and pixel
    // 10 still holds the marker.
    ReadRow(7, 630, 20);  // ten pixels off screen keep their bytes
    EXPECT_EQ(RowBuffer()[5 * bpp], surfaceAt(635, 7)[0]);
    EXPECT_EQ(RowBuffer()[10 * bpp], 0x11);
    std::vector<uint8_t> line(static_cast<std::size_t>(bpp) * 640, 0x42);
    WriteRowFrom(line.data(), 479, 0, 640);
    EXPECT_EQ(surfaceAt(639, 479)[bpp - 1], 0x42);
    // The source holds 640 pixels, so the clipping also keeps the read inside the vector.
    WriteRowFrom(line.data(), 100, 0, 2000);  // longer than a row: clipped to it
  }
}

TEST(PixelAccess, OutsideTheScreenNothingIsWrittenOrRead) {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  const std::vector<uint8_t> before = platform::displaySurface().pixels;
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {100000, 100000}}) {
    PutPixel(x, y, 255, 255, 255);
    EXPECT_EQ(GetPixel(x, y), 0u);
  }
  // The whole surface is compared because an unchecked position can hit another row: column 640 of
  // row 0 has the same address as column 0 of row 1.
  EXPECT_EQ(platform::displaySurface().pixels, before);
}

TEST(ClampByte, LimitsToAByte) {
  for (auto [v, want] : {std::pair{-5, 0}, {0, 0}, {128, 128}, {255, 255}, {256, 255}, {100000, 255}})
    EXPECT_EQ(ClampByte(v), want) << v;
}

}  // namespace
}  // namespace quelm
