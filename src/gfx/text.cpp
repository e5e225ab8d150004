/*
 * Draws text pixel by pixel at the shared cursor. DrawChar picks the colour pair and the font, and
 * the glyph writer moves the cursor, so DrawText only sends one character after another. The
 * cursor's y stays as the caller set it, whatever the text holds.
 */
#include "gfx/text.h"

#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"

namespace quelm {

namespace {

void drawSmall(uint8_t code, const TextColourPair& c) {
  TextCursor& at = gfxState().cursor;
  if (code >= kSmallGlyphs) {
    at.x += kSmallAdvance;
    return;
  }
  FillRect(at.x, at.y, at.x + 6, at.y + 7, c.bgR, c.bgG, c.bgB);
  const uint8_t* glyph = SmallFont.data() + code * kSmallGlyphBytes;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 7; ++col)
      if (glyph[row] & (0x80 >> col)) PutPixel(at.x + col, at.y + row, c.fgR, c.fgG, c.fgB);
  at.x += kSmallAdvance;
}

void drawMedium(uint8_t code, const TextColourPair& c, bool background) {
  TextCursor& at = gfxState().cursor;
  // The cast wraps codes below 32 round, as 10 to 234, so g is never a negative index.
  const int g = static_cast<uint8_t>(code - 32);
  if (g >= kMediumGlyphs) return;
  if (background) FillRect(at.x, at.y + 2, at.x + 9, at.y + 12, c.bgR, c.bgG, c.bgB);
  const uint8_t* glyph = MediumFont.data() + g * kMediumGlyphBytes;
  for (int row = 0; row < 14; ++row) {
    // Nine columns need more than a byte, so a glyph row is two bytes, high byte first, with the
    // leftmost column in bit 15.
    const unsigned word = (glyph[2 * row] << 8) | glyph[2 * row + 1];
    for (int col = 0; col < 9; ++col)
      if (word & (0x8000u >> col)) PutPixel(at.x + col, at.y + row, c.fgR, c.fgG, c.fgB);
  }
  at.x += kMediumAdvance;
}

}  // namespace

TextCursor& textCursor() { return gfxState().cursor; }

void DrawChar(uint8_t code, int font, int colourIndex) {
  const int index = colourIndex & 7;
  const TextColourPair& colours = TextColourTable[index];
  if (font == kSmallFont)
    drawSmall(code, colours);
  else
    drawMedium(code, colours, index != kNoBackgroundColour);
}

void DrawText(const char* text, int font, int colourIndex) {
  if (!text) return;
  for (; *text; ++text) DrawChar(static_cast<uint8_t>(*text), font, colourIndex);
}

}  // namespace quelm
