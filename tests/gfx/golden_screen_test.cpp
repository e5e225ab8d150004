// One screen drawn with every primitive and every glyph of the three fonts, in each pixel
// format, compared with the committed screenshots in tests/data/gfx/.
#include <gtest/gtest.h>

#include <string>

#include "gfx/big_text.h"
#include "gfx/caption.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/pixel_access.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "golden_png.h"
#include "test_display.h"

namespace quelm {
namespace {

// The fonts start at different codes: the small sheet begins at code 0, the medium and big sheets
// at 32. DrawChar and DrawBigChar move the cursor on by one cell, so it is set just at the start
// of a line.
void drawFontSheets() {
  for (int code = 0; code < kSmallGlyphs; ++code) {
    // 88 small cells of 7 pixels take 616, so a line from column 4 ends at 619 and stays on the
    // screen.
    if (code % 88 == 0) textCursor() = {4, 4 + 10 * (code / 88)};
    DrawChar(static_cast<uint8_t>(code), kSmallFont, 0);
  }
  for (int code = 32; code < 32 + kMediumGlyphs; ++code) {
    // 70 medium cells of 9 pixels take 630, so this line ends at column 633.
    if ((code - 32) % 70 == 0) textCursor() = {4, 24 + 14 * ((code - 32) / 70)};
    DrawChar(static_cast<uint8_t>(code), kMediumFont, 3);
  }
  // One look per line of 32 codes. The line number is the index, so a big font of more than 128
  // glyphs would need a fifth entry here.
  const BigTextColours looks[] = {{254, 254, 2, 2, 2, 254}, {1, 254, 254, 57, 28, 85}, {255, 142, 1, 0, 0, 0}, {254, 254, 254, 2, 114, 2}};
  for (int code = 32; code < 32 + kBigGlyphs; ++code) {
    const int line = (code - 32) / 32;
    if ((code - 32) % 32 == 0) {
      textCursor() = {0, 54 + 31 * line};
      bigTextColours() = looks[line];
    }
    DrawBigChar(static_cast<uint8_t>(code), kBigNormal, kLineInside);
  }
}

void drawTxWindow() {
  // Three double-size lines of eight cells. In "-,-,229" the comma in the middle of the foreground
  // is itself a colour code, and the one after three codes is the separator.
  const std::string caption = "#B#990,009#_QUELM__#+99,9-9#Sstv 73!#-,-,229#_Big_Aa_";
  RenderCaption(caption.data(), static_cast<int>(caption.size()));
  DrawCallsignBanner("N0CALL");
}

void drawRxWindow() {
  FillRect(321, 182, 639, 437, 30, 60, 90);
  DrawBevelFrame({330, 190, 90, 40, kFrameRaised, 3});
  DrawBevelFrame({430, 190, 90, 40, kFrameSunken, 3});
  DrawBevelFrame({530, 190, 90, 40, kFrameErase, 3});
  DrawBevelFrame({330, 240, 90, 40, 0, 3});
  textCursor() = {345, 203};
  DrawText("raised", kMediumFont, 6);
  textCursor() = {445, 203};
  DrawText("sunken", kMediumFont, 6);
  // 256 columns, 340 to 595, carry one level each, so the formats with five or six bits a
  // component show their truncation as steps.
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    DrawVLine(340 + i, 290, 299, v, 0, 0);
    DrawVLine(340 + i, 300, 309, 0, v, 0);
    DrawVLine(340 + i, 310, 319, 0, 0, v);
    DrawVLine(340 + i, 320, 329, v, v, v);
  }
  DrawRectOutline(430, 240, 619, 279, 255, 255, 0);
  DrawHLine(440, 609, 259, 255, 0, 255);
  // The red fill lies inside the saved rectangle, so none of it may be left in the screenshot. The
  // saved part also holds pieces of the yellow outline's interior and the magenta line.
  const XmsHandle saved = SaveScreenRect(440, 245, 600, 275);
  FillRect(440, 245, 600, 275, 255, 0, 0);
  RestoreScreenRect(saved);
  textCursor() = {330, 340};
  const char coded[][7] = {"990009", "+9-__5", "-0+0_0", "555999"};
  for (const auto& c : coded) DrawBigCharCoded('Q', c[0], c[1], c[2], c[3], c[4], c[5]);
  textCursor() = {420, 340};
  DrawText("small font", kSmallFont, 1);
  textCursor() = {420, 352};
  DrawText("Medium font", kMediumFont, 0);
}

void drawColourIndexes() {
  for (int i = 0; i < 8; ++i) {
    textCursor() = {4 + 80 * i, 446};
    DrawText("Index", kMediumFont, i);
    DrawChar(static_cast<uint8_t>('0' + i), kMediumFont, i);
    textCursor() = {4 + 80 * i, 464};
    DrawText("small ", kSmallFont, i);
    DrawChar(static_cast<uint8_t>('0' + i), kSmallFont, i);
  }
}

class GoldenScreen : public ::testing::TestWithParam<testing::ScreenFormat> {};

TEST_P(GoldenScreen, MatchesTheCommittedScreenshot) {
  ASSERT_TRUE(testing::openTestDisplay(GetParam()));
  // Extended memory has to be there before drawRxWindow, whose SaveScreenRect takes its block from
  // it; a refused save would come back as grey.
  testing::openTestXms(16384);
  ClearScreen(128);
  drawFontSheets();
  drawTxWindow();
  drawRxWindow();
  drawColourIndexes();

  testing::expectScreenMatchesGolden(std::string("gfx/screen_") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenScreen, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quelm
