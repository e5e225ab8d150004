/*
 * Works out small versions of the cards from column and row, instead of shrinking the large ones.
 * drawSampleTile takes the corner from kTiles, asks tilePixel for a colour and puts it on the
 * screen. The gradient takes its own path, because it depends on the settings and has one colour
 * per row, so lines are enough. The card code indexes kTiles directly and must be 0-5.
 */
#include "tools/sample_tiles.h"

#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "tools/colour_settings.h"
#include "tools/test_cards.h"

namespace quelm {

namespace {

constexpr int kTileWidth = 32;
constexpr int kTileHeight = 24;
// The last row is 23 steps down, so a component covers 23 x 11 = 253 levels, nearly the full
// range.
constexpr int kGradientTileStep = 11;
constexpr TilePosition kTiles[kTestCardCount] = {{186, 70}, {231, 70}, {276, 70},
                                                 {186, 110}, {231, 110}, {276, 110}};


// Column j (0-31) and row i (0-23) of a tile.
Rgb tilePixel(int code, int j, int i) {
  switch (code) {
    case kGrayStepCard: return cardGrey((j & 0xFC) * 8);
    case kColorBarCard: return colourBar(j / 4);
    case kColorTestCard: {
      // The offsets let both ramps end at 248: the last row gives (23 + 8) x 8, column 25 gives
      // (25 + 6) x 8.
      if (j >= 26) return cardGrey((i + 8) * 8);
      const auto t = static_cast<uint8_t>((j + 6) * 8);
      if (i < 8) return {t, 0, 0};
      if (i <= 15) return {0, t, 0};
      return {0, 0, t};
    }
    case kGridCard: {
      if (j >= 4 && j < 27 && i >= 4 && i <= 8) return colourBar(j / 4 % 8);
      if (j >= 4 && j < 27 && i >= 14 && i <= 18) return cardGrey((j & 0xFC) * 8);
      return j % 4 == 0 || j == 31 || i % 4 == 0 || i == 23 ? kCardWhite : kCardBlack;
    }
    default: {
      // The tested bit halves from band to band, so the stripes narrow from 16 columns to one.
      const int m = i <= 5 ? 16 : i <= 10 ? 8 : i <= 15 ? 4 : i <= 20 ? 2 : 1;
      return j & m ? kCardWhite : kCardBlack;
    }
  }
}

// The settings text and the gradient: "+" components rise and "-" components fall by 11 a row.
void drawGradientTile(const char* settings) {
  textCursor() = {322, 85};
  const char text[4] = {settings[0], settings[1], settings[2], '\0'};
  DrawText(text, kSmallFont, 4);
  const TilePosition at = kTiles[kMonoColorCard];
  for (int i = 0; i < kTileHeight; ++i)
    DrawHLine(at.x, at.x + kTileWidth - 1, at.y + i, gradientLevel(settings[0], i, kGradientTileStep),
              gradientLevel(settings[1], i, kGradientTileStep), gradientLevel(settings[2], i, kGradientTileStep));
}

}  // namespace

TilePosition sampleTilePosition(int code) { return kTiles[code]; }

void drawSampleTile(int code, const char* settings) {
  if (code == kMonoColorCard) {
    drawGradientTile(settings);
    return;
  }
  const TilePosition at = kTiles[code];
  for (int i = 0; i < kTileHeight; ++i)
    for (int j = 0; j < kTileWidth; ++j) {
      const Rgb p = tilePixel(code, j, i);
      PutPixel(at.x + j, at.y + i, p.r, p.g, p.b);
    }
}

}  // namespace quelm
