/*
 * Checks the three fonts, the big coloured characters and the caption templates by reading pixels
 * back from the screen. Text is drawn at a shared cursor, which a drawn character moves on by its
 * cell width, so the tests set the cursor, draw, and then look at both the cursor and the pixels.
 * Big characters take their colours from shared state or from six code characters. Captions build
 * on them: a template is split into colour fields and text cells, which are placed line by line
 * from row 195.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/big_text.h"
#include "gfx/caption.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "platform/display_surface.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

using testing::openTestDisplay;

constexpr uint32_t kGround = 0x4D4D4D;  // grey 77, untouched screen

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// Runs in 32-bit colour, where components are stored whole, so colours can be compared exactly.
// The screen starts in a grey that none of the checked text colours uses, which makes untouched
// pixels easy to tell.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openTestDisplay(0x112, 32));
    ClearScreen(77);
  }

  // True when no pixel of the rectangle differs from the untouched screen.
  static bool untouched(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (GetPixel(x, y) != kGround) return false;
    return true;
  }

  // Both corners are included; a comparison that holds adds 1.
  static int count(int x0, int y0, int x1, int y1, uint32_t colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += GetPixel(x, y) == colour;
    return n;
  }

  // A big-font glyph bit: row 0-27, column 0-17.
  static bool bigBit(uint8_t code, int row, int k) {
    // Glyphs start at code 32 and have three bytes a row. Joined with the first byte on top, the
    // leftmost column is bit 0x800000. The code is not checked, so it must lie within the font.
    const uint8_t* g = BigFont.data() + (code - 32) * kBigGlyphBytes + 3 * row;
    const uint32_t word = uint32_t{g[0]} << 16 | g[1] << 8 | g[2];
    return word & (0x800000u >> k);
  }
};

TEST_F(Text, SmallAndMediumAdvances) {
  textCursor() = {100, 50};
  DrawText("Mode", kMediumFont, 3);
  // Four medium cells of 9 pixels: 100 + 36. The small font moves by 7, hence 128 below.
  EXPECT_EQ(textCursor().x, 136);
  textCursor() = {100, 80};
  DrawText("Mode", kSmallFont, 3);
  EXPECT_EQ(textCursor().x, 128);
  EXPECT_EQ(textCursor().y, 80);
  // A null text is accepted and leaves the cursor where it was.
  DrawText(nullptr, kSmallFont, 3);
  EXPECT_EQ(textCursor().x, 128);
}

TEST_F(Text, CodesOutsideAFontAreSkipped) {
  textCursor() = {10, 10};
  DrawChar(141, kMediumFont, 0);
  DrawChar(31, kMediumFont, 0);
  EXPECT_EQ(textCursor().x, 10);
  DrawChar(200, kSmallFont, 0);
  // This code paints nothing but still moves the cursor by a small cell, unlike the two medium
  // codes above, which leave it alone.
  EXPECT_EQ(textCursor().x, 17);
  EXPECT_TRUE(untouched(0, 0, 639, 479));
  DrawChar(140, kMediumFont, 0);  // the last medium glyph is there
  EXPECT_EQ(textCursor().x, 26);
}

TEST_F(Text, BackgroundBoxesAndTransparentRows) {
  textCursor() = {10, 10};
  DrawChar('g', kSmallFont, 0);
  // The background fills rows 0 to 7 of the small cell; row 8 gets glyph pixels alone, so
  // descenders do not cut into what lies below.
  EXPECT_EQ(count(10, 10, 16, 17, kGround), 0);  // the box is all background or glyph
  EXPECT_GT(count(10, 10, 16, 17, rgb(80, 80, 140)), 0);
  EXPECT_EQ(count(10, 18, 16, 18, rgb(80, 80, 140)), 0);  // row 8 keeps the screen
  EXPECT_GT(count(10, 18, 16, 18, rgb(255, 255, 255)), 0);  // but carries the descender

  textCursor() = {30, 10};
  DrawChar('A', kMediumFont, 7);
  EXPECT_TRUE(untouched(30, 10, 39, 11));
  EXPECT_TRUE(untouched(30, 23, 39, 23));
  EXPECT_EQ(count(30, 12, 39, 22, kGround), 0);  // box (0, 2)-(9, 12)
  EXPECT_GT(count(30, 12, 39, 22, rgb(64, 64, 64)), 0);

  textCursor() = {60, 10};
  DrawChar('A', kMediumFont, kNoBackgroundColour);
  // The cell has 10 x 14 = 140 pixels. If glyph yellow and untouched grey add up to that, no
  // background was painted.
  EXPECT_EQ(count(60, 10, 69, 23, rgb(255, 255, 0)) + count(60, 10, 69, 23, kGround), 140);
}

// A "+" or "-" as the red code makes red change by 9 with each glyph row. Two characters are drawn
// in a row to show that the second starts from the first value again.
TEST_F(Text, GradientsRunDownEveryCharacterAfresh) {
  struct Case {
    char red;
    uint32_t start;
    int step;
  };
  for (const Case c : {Case{'+', 1, 9}, {'-', 255, -9}}) {
    ClearScreen(77);
    textCursor() = {0, 100};
    DrawBigCharCoded('H', c.red, '9', '9', '0', '0', '_');
    DrawBigCharCoded('H', c.red, '9', '9', '0', '0', '_');
    EXPECT_EQ(textCursor().x, 40);
    int rowsSeen = 0;
    for (int row = 0; row < 28; ++row) {
      // The negative step wraps in unsigned arithmetic and still gives the right sum: row 2 of the
      // falling run is 255 - 18 = 237.
      const uint32_t want = rgb(c.start + c.step * row, 254, 254);
      bool seen = false;
      for (int k = 0; k < 16; ++k) {
        if (!bigBit('H', row, k)) continue;
        // Glyph pixels start one column right of and two rows below the cursor. The second
        // character's cell begins 20 columns further on.
        ASSERT_EQ(GetPixel(1 + k, 102 + row), want) << c.red << " row " << row;
        ASSERT_EQ(GetPixel(21 + k, 102 + row), want) << c.red << " second character, row " << row;
        seen = true;
      }
      rowsSeen += seen;
    }
    // Guards against a glyph with few or no set bits, for which the comparisons above would pass
    // without checking much.
    EXPECT_GE(rowsSeen, 18);
  }
  // The full runs: 1, 10, 19 ... 244 and 255, 246 ... 12 over the 28 rows.
  EXPECT_EQ(1 + 9 * 27, 244);
  EXPECT_EQ(255 - 9 * 27, 12);
}

TEST_F(Text, BigCharacterHasAOneBlackPixelOutline) {
  bigTextColours() = {254, 254, 2, 0, 0, 0};  // no background
  textCursor() = {200, 300};
  DrawBigChar('O', kBigNormal, kLineInside);
  EXPECT_EQ(textCursor().x, 220);
  // Every glyph pixel is foreground; every neighbour of one that is not a glyph pixel is black.
  for (int row = -1; row <= 28; ++row)
    for (int k = -1; k <= 16; ++k) {
      // The range tests come first, so bigBit is not called for the rows and columns around the
      // glyph that the loops also visit.
      const auto set = [&](int rr, int kk) { return rr >= 0 && rr < 28 && kk >= 0 && kk < 16 && bigBit('O', rr, kk); };
      const uint32_t px = GetPixel(201 + k, 302 + row);
      bool near = false;
      // Looks at the 3 x 3 pixels around this one. The loops start at -1 and run one past the
      // glyph, because the outline reaches one pixel outside it.
      for (int dr = -1; dr <= 1; ++dr)
        for (int dk = -1; dk <= 1; ++dk) near |= set(row + dr, k + dk);
      if (set(row, k))
        ASSERT_EQ(px, rgb(254, 254, 2)) << row << "," << k;
      else if (near)
        ASSERT_EQ(px, 0u) << row << "," << k;
      else
        ASSERT_EQ(px, kGround) << row << "," << k;
    }
}

TEST_F(Text, DoubleSizeHasAShadowAndFirstCellsMoveRight) {
  bigTextColours() = {254, 2, 2, 2, 2, 254};
  textCursor() = {0, 0};
  DrawBigChar('I', kBigDouble, kLineFirst);
  // kLineFirst shifts the cell 16 columns right before drawing; a double cell is 36 wide.
  EXPECT_EQ(textCursor().x, 16 + 36);
  EXPECT_TRUE(untouched(0, 0, 15, 59));
  EXPECT_EQ(count(16, 0, 51, 59, kGround), 0);
  EXPECT_GT(count(16, 0, 51, 59, rgb(254, 2, 2)), 0);
  EXPECT_GT(count(16, 0, 51, 59, 0), 0);
  // "_" is a blank: it moves on by a cell, 52 + 36 = 88, and leaves the screen as it was.
  DrawBigChar('_', kBigDouble, kLineInside);
  EXPECT_EQ(textCursor().x, 88);
  EXPECT_TRUE(untouched(52, 0, 639, 479));
  // Both codes lie outside the big font and do not move the cursor.
  DrawBigChar(130, kBigDouble, kLineInside);
  DrawBigChar(31, kBigNormal, kLineInside);
  EXPECT_EQ(textCursor().x, 88);
}

TEST_F(Text, CallsignBannerWritesNineCharactersAtTheFootOfTheTxWindow) {
  DrawCallsignBanner("DL0ABCDEFGH");
  // Nine of the eleven characters are drawn, at 20 pixels each.
  EXPECT_EQ(textCursor().x, 180);
  EXPECT_EQ(GetPixel(0, 408), rgb(0, 0, 254));
  EXPECT_EQ(GetPixel(179, 437), rgb(0, 0, 254));
  EXPECT_TRUE(untouched(180, 408, 639, 437));
}

TEST_F(Text, TestCardTemplatePutsTheCallsignInCellsFiveToNine) {
  const std::string caption = TestCardCaptionTemplate("DL0AB");
  EXPECT_EQ(caption, "#SMALL #990,009#_____DL0AB______;");
  // The result is -1 because seven lines are missing, yet the complete line is drawn, as the pixel
  // checks below show.
  EXPECT_EQ(RenderCaption(caption.data(), static_cast<int>(caption.size())), -1);  // one line of eight
  EXPECT_TRUE(untouched(0, 0, 99, 479));
  EXPECT_TRUE(untouched(200, 0, 639, 479));
  // Five blanks of 20 pixels put the callsign at column 100, and its five letters end at 199. The
  // line covers rows 195 to 224.
  EXPECT_TRUE(untouched(100, 0, 199, 194));
  EXPECT_TRUE(untouched(100, 225, 199, 479));
  EXPECT_EQ(count(100, 195, 199, 224, kGround), 0);
  EXPECT_GT(count(100, 195, 199, 224, rgb(2, 2, 254)), 1500);
  EXPECT_GT(count(100, 195, 199, 224, rgb(254, 254, 2)), 200);
  // A longer callsign is cut to nine characters, so the line still has 16 cells.
  EXPECT_EQ(TestCardCaptionTemplate("ABCDEFGHIJKL"), "#SMALL #990,009#_____ABCDEFGHI__;");
}

TEST_F(Text, CaptionLinesCellsAndTransparency) {
  // Line 0: last cell "_"; line 1: no background.
  std::string caption = "#SMALL #990,009#ABCDEFGHIJKLMNO_ #990,00_#ABCDEFGHIJKLMNOP";
  // Blank cells leave the screen alone, so these six lines draw nothing, but they make up the
  // eight that a small caption needs to be complete.
  for (int i = 2; i < 8; ++i) caption += "#111,111#________________";
  EXPECT_EQ(RenderCaption(caption.data(), static_cast<int>(caption.size())), 8);
  EXPECT_EQ(count(0, 195, 299, 224, kGround), 0);
  EXPECT_TRUE(untouched(300, 195, 319, 224));
  EXPECT_GT(count(0, 225, 319, 254, kGround), 4000);
  // "_" in the background field turns the background off, so no blue appears; the black outline is
  // still drawn.
  EXPECT_EQ(count(0, 225, 319, 254, rgb(2, 2, 254)), 0);
  EXPECT_GT(count(0, 225, 319, 254, 0), 500);
  EXPECT_TRUE(untouched(0, 255, 639, 479));
}

TEST_F(Text, TemplatesThatEndEarly) {
  const std::string none = "no fields at all";
  EXPECT_EQ(RenderCaption(none.data(), static_cast<int>(none.size())), -1);
  EXPECT_EQ(RenderCaption(nullptr, 0), -1);
  EXPECT_TRUE(untouched(0, 0, 639, 479));

  // Text after the size letter and line breaks between lines are skipped. Double-size lines are 60
  // rows high, so the two complete ones cover 195 to 314, with eight cells of 36 pixels each.
  const std::string two = "#B big #990,009#ABCDEFGH\n#090,909#12345678\n#990,009#1234";
  EXPECT_EQ(RenderCaption(two.data(), static_cast<int>(two.size())), -1);
  EXPECT_EQ(count(16, 195, 303, 254, kGround), 0);  // 8 double cells from column 16
  EXPECT_EQ(count(16, 255, 303, 314, kGround), 0);
  EXPECT_TRUE(untouched(0, 315, 639, 479));  // the cut-short third line is not drawn
  EXPECT_TRUE(untouched(0, 0, 15, 479));
}

TEST_F(Text, CaptionFiles) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "HELLO.TXT").string();
  std::string caption = "#b";
  for (int i = 0; i < 4; ++i) caption += "#990,009#HELLO___";
  caption += std::string(2000, 'x') + "#";
  testing::writeBytes(path, caption);
  // Four lines complete a double-size caption, and the long tail after them does not change the
  // result. A missing file gives 0, an empty one -1.
  EXPECT_EQ(LoadCaptionFile(path), 4);
  EXPECT_EQ(LoadCaptionFile((dir.path() / "MISSING.TXT").string()), 0);
  testing::writeBytes(path, "");
  EXPECT_EQ(LoadCaptionFile(path), -1);
}

TEST(FindChar, SearchesFromIndexToLength) {
  const char text[] = "ab#cd#ef";
  EXPECT_EQ(FindChar('#', 0, text, 8), 2);
  EXPECT_EQ(FindChar('#', 3, text, 8), 5);
  // The length is an end that is not searched itself: the mark at index 5 is not found with length
  // 5. A negative start counts as 0.
  EXPECT_EQ(FindChar('#', 3, text, 5), -1);
  EXPECT_EQ(FindChar('z', 0, text, 8), -1);
  EXPECT_EQ(FindChar('a', -4, text, 8), 0);
}

TEST(ColourCodes, DigitsSignsAndMarks) {
  const std::string codes = "0123456789+-,./_";
  // "+" and "-" give 1 and 255, the first values of the rising and falling runs.
  const int levels[] = {2, 28, 57, 85, 114, 142, 170, 199, 227, 254, 1, 255, 0, 0, 0, 0};
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(colourLevel(codes[i]), levels[i]) << codes[i];
}

}  // namespace
}  // namespace quelm
