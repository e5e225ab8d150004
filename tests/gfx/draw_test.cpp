/*
 * Draws lines, filled areas and bevel frames on a test display and reads the screen back with
 * GetPixel. Each test opens its own display, since depth decides how a colour reads back. Counting
 * a colour over the whole screen also finds pixels drawn where none belong.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "platform/display_surface.h"
#include "test_display.h"

namespace quelm {
namespace {

using testing::kScreenFormats;
using testing::openTestDisplay;

uint32_t grey(uint32_t level) { return level << 16 | level << 8 | level; }

// Pixels of the screen that have colour `rgb`.
int countPixels(uint32_t rgb) {
  int n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) n += GetPixel(x, y) == rgb;
  return n;
}

TEST(Lines, OnePixelLineAndFullScreenFill) {
  for (const auto& f : kScreenFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(openTestDisplay(f));
    // Both ends are included, so equal ends give one pixel. The levels are multiples of 8 and
    // survive a cut to five bits unchanged.
    DrawHLine(10, 10, 30, 248, 0, 0);
    EXPECT_EQ(countPixels(0xF80000), 1);
    EXPECT_EQ(GetPixel(10, 30), 0xF80000u);
    DrawVLine(20, 5, 5, 0, 0, 248);
    EXPECT_EQ(countPixels(0x0000F8), 1);
    FillRect(0, 0, 639, 479, 8, 16, 24);
    EXPECT_EQ(countPixels(0x081018), 640 * 480);
    ClearScreen(128);
    EXPECT_EQ(countPixels(grey(128)), 640 * 480);
  }
}

TEST(Lines, VerticalLinesLeaveTheFourthByteAndRowsClearIt) {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  auto& pixels = platform::displaySurface().pixels;
  // Pixel (7, 3) has index 3 * 640 + 7 = 1927, so its fourth byte lies at 1927 * 4 + 3 = 7711.
  pixels[(3 * 640 + 7) * 4 + 3] = 0x5A;
  DrawVLine(7, 0, 479, 1, 2, 3);
  EXPECT_EQ(pixels[(3 * 640 + 7) * 4 + 3], 0x5A);
  DrawHLine(0, 639, 3, 1, 2, 3);
  EXPECT_EQ(pixels[(3 * 640 + 7) * 4 + 3], 0);
}

TEST(Lines, OutlineCoversTheBorderOnly) {
  ASSERT_TRUE(openTestDisplay(0x111, 16));
  DrawRectOutline(100, 50, 109, 54, 255, 255, 255);
  // At 16 bits white reads back as F8 FC F8, with five, six and five bits kept. The outline is 10
  // wide and 5 high: two rows of 10 and two sides of 3 make 26.
  EXPECT_EQ(countPixels(0xF8FCF8), 2 * 10 + 2 * 3);
  EXPECT_EQ(GetPixel(101, 51), 0u);
  EXPECT_EQ(GetPixel(109, 54), 0xF8FCF8u);
}

TEST(Lines, ReversedRangesDrawNothingAndEdgesClip) {
  ASSERT_TRUE(openTestDisplay(0x112, 24));
  FillRect(20, 20, 10, 30, 255, 255, 255);
  DrawHLine(30, 29, 5, 255, 255, 255);
  DrawVLine(5, 30, 29, 255, 255, 255);
  EXPECT_EQ(countPixels(0xFFFFFF), 0);
  FillRect(-100, -100, 1000, 1000, 1, 1, 1);
  EXPECT_EQ(countPixels(0x010101), 640 * 480);
  FillRect(630, 470, 700, 500, 9, 9, 9);
  // Clipping leaves columns 630 to 639 and rows 470 to 479, 10 by 10 pixels.
  EXPECT_EQ(countPixels(0x090909), 100);
  DrawVLine(639, -5, 2, 7, 7, 7);
  // Of rows -5 to 2 only 0, 1 and 2 are on the screen.
  EXPECT_EQ(countPixels(0x070707), 3);
}

TEST(BevelFrame, RaisedFrameCornersTakeTheirColours) {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  ClearScreen(128);
  DrawBevelFrame({0, 0, 11, 7, kFrameRaised, 2});
  for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {5, 0}, {0, 3}}) EXPECT_EQ(GetPixel(x, y), grey(192)) << x << "," << y;
  // The frame covers columns 0 to 10 and rows 0 to 6. The corners (10, 0) and (0, 6), where light
  // and dark edges meet, belong to the dark one.
  for (auto [x, y] : {std::pair{10, 0}, {9, 1}, {0, 6}, {1, 5}, {10, 6}, {5, 6}})
    EXPECT_EQ(GetPixel(x, y), grey(64)) << x << "," << y;
  EXPECT_EQ(GetPixel(2, 2), grey(128));  // the inside is not touched
  EXPECT_EQ(GetPixel(11, 0), grey(128));
}

TEST(BevelFrame, StylesGiveTheirGreys) {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  struct Case {
    uint8_t style;
    uint32_t topLeft, bottomRight;
  };
  for (const Case c : {Case{3, grey(64), grey(192)}, {5, grey(128), grey(128)}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0}}) {
    // 77 is none of the edge greys, so an untouched inside can be told from a drawn edge.
    ClearScreen(77);
    DrawBevelFrame({100, 100, 20, 10, c.style, 3});
    EXPECT_EQ(GetPixel(100, 100), c.topLeft) << int(c.style);
    EXPECT_EQ(GetPixel(102, 105), c.topLeft) << int(c.style);
    EXPECT_EQ(GetPixel(119, 109), c.bottomRight) << int(c.style);
    EXPECT_EQ(GetPixel(110, 107), c.bottomRight) << int(c.style);
    EXPECT_EQ(GetPixel(103, 103), grey(77)) << int(c.style);
  }
}

}  // namespace
}  // namespace quelm
