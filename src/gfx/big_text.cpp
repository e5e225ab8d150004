/*
 * Draws the big caption characters pixel by pixel from BigFont. Colours and cursor are shared
 * state in gfxState(): callers set them, DrawBigChar picks the size, and the drawing routine moves
 * the cursor on by one cell. Rows are painted top to bottom, so black laid below a pixel is
 * painted over where the next glyph row is set.
 */
#include "gfx/big_text.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"

namespace quelm {

namespace {

constexpr int kGlyphRows = 28;
constexpr int kNormalColumns = 16;
constexpr int kDoubleColumns = 18;
constexpr int kGradientStep = 9;
constexpr int kLastLineColumn = 319;  // the last character of a caption line stops before 320

// The foreground as it runs down a character: components given below 2 rise, components
// given as 255 fall, the others stay.
struct Gradient {
  uint8_t r, g, b;

  explicit Gradient(const BigTextColours& c) : r(c.fgR), g(c.fgG), b(c.fgB) {}

  // The choice depends on the given value, not the current one, so a rise goes on after passing 2.
  // Over 28 rows a given 1 runs 1, 10, 19 up to 244, and 255 falls to 12.
  static uint8_t step(uint8_t given, uint8_t now) {
    if (given < 2) return static_cast<uint8_t>(std::min(255, now + kGradientStep));
    if (given == 255) return static_cast<uint8_t>(std::max(0, now - kGradientStep));
    return now;
  }

  void next(const BigTextColours& c) {
    r = step(c.fgR, r);
    g = step(c.fgG, g);
    b = step(c.fgB, b);
  }
};

uint32_t glyphRow(const uint8_t* glyph, int row) {
  // Three bytes make one row of 24 bits, with the leftmost pixel in bit 23.
  const uint8_t* p = glyph + 3 * row;
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

bool bit(uint32_t row, int k) { return row & (0x800000u >> k); }

void black(int x, int y) { PutPixel(x, y, 0, 0, 0); }

void block(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) PutPixel(x, y, r, g, b);
}

void drawNormal(const uint8_t* glyph, int position) {
  TextCursor& at = gfxState().cursor;
  const BigTextColours& c = gfxState().bigColours;
  const int x = at.x, y = at.y;
  if (c.bgB != 0) FillRect(x, y, x + (position == kLineLast ? 18 : 19), y + 29, c.bgR, c.bgG, c.bgB);
  Gradient fg(c);
  // Column x is left free for the outline, so glyph column k is drawn at x + 1 + k. In the last of
  // 16 cells x is 300, and the scan ends at 319.
  const int lastColumn = position == kLineLast ? std::min(x + 19, kLastLineColumn) : x + 19;
  uint32_t above = 0;
  for (int row = 0; row < kGlyphRows; ++row) {
    const int r = y + 2 + row;
    const uint32_t bits = glyphRow(glyph, row);
    bool left = false;
    for (int p = x + 1; p <= lastColumn; ++p) {
      const int k = p - x - 1;
      const bool set = k < kNormalColumns && bit(bits, k);
      const bool aboveSet = k < kNormalColumns && bit(above, k);
      if (set) {
        if (!left) {
          black(p - 1, r);
          black(p - 1, r + 1);
          // Pixels above are blackened only where the previous row was not set, or the outline
          // would erase colour already drawn.
          if (!(k > 0 && bit(above, k - 1))) black(p - 1, r - 1);
        }
        if (!aboveSet) black(p, r - 1);
        PutPixel(p, r, fg.r, fg.g, fg.b);
        black(p, r + 1);
      } else if (left) {
        black(p, r);
        black(p, r + 1);
        if (!aboveSet) black(p, r - 1);
      }
      left = set;
    }
    // Drops the low 8 bits, glyph columns 16 to 23, which this size does not draw.
    above = bits & ~((1u << (24 - kNormalColumns)) - 1);
    fg.next(c);
  }
  at.x += kBigAdvance;
}

void drawDouble(const uint8_t* glyph) {
  TextCursor& at = gfxState().cursor;
  const BigTextColours& c = gfxState().bigColours;
  const int x = at.x, y = at.y;
  if (c.bgB != 0) FillRect(x, y, x + 35, y + 59, c.bgR, c.bgG, c.bgB);
  Gradient fg(c);
  for (int row = 0; row < kGlyphRows; ++row) {
    const int r = y + 2 + 2 * row;
    const uint32_t bits = glyphRow(glyph, row);
    bool left = false;
    for (int k = 0; k < kDoubleColumns; ++k) {
      const int p = x + 2 * k;
      const bool set = bit(bits, k);
      if (set) {
        // Each font pixel becomes a 2 x 2 block. The shadow goes below and to the right, where
        // columns and rows drawn later cover it again.
        block(p, r, p + 1, r + 1, fg.r, fg.g, fg.b);
        block(p, r + 2, p + 1, r + 4, 0, 0, 0);
      } else if (left) {
        block(p, r, p + 2, r + 4, 0, 0, 0);
      }
      left = set;
    }
    fg.next(c);
  }
  at.x += kBigDoubleAdvance;
}

}  // namespace

BigTextColours& bigTextColours() { return gfxState().bigColours; }

void DrawBigChar(uint8_t code, int size, int position) {
  // Codes below 32 wrap round to large values, 10 becoming 234, so the one comparison refuses both
  // ends.
  const int g = static_cast<uint8_t>(code - 32);
  if (g >= kBigGlyphs) return;
  const uint8_t* glyph = BigFont.data() + g * kBigGlyphBytes;
  TextCursor& at = gfxState().cursor;
  if (size == kBigDouble) {
    // Eight cells of 36 take 288 pixels; starting at 16 centres them in a line of 320.
    if (position == kLineFirst) at.x += 16;
    if (code == '_')
      at.x += kBigDoubleAdvance;
    else
      drawDouble(glyph);
  } else if (code == '_') {
    at.x += kBigAdvance;
  } else {
    drawNormal(glyph, position);
  }
}

void DrawBigCharCoded(uint8_t code, char fgR, char fgG, char fgB, char bgR, char bgG, char bgB) {
  BigTextColours& c = gfxState().bigColours;
  c = {colourLevel(fgR), colourLevel(fgG), colourLevel(fgB), colourLevel(bgR), colourLevel(bgG), colourLevel(bgB)};
  if (bgR == '_' || bgG == '_' || bgB == '_') {
    const TextCursor& at = gfxState().cursor;
    FillRect(at.x, at.y, at.x + 19, at.y + 29, 128, 128, 128);
    // A zero blue stops DrawBigChar from filling over the grey, also when the "_" stood for red or
    // green.
    c.bgB = 0;
  }
  DrawBigChar(code, kBigNormal, kLineInside);
}

void DrawCallsignBanner(const char* text) {
  if (!text) return;
  // 254 holds steady where 255 would start falling. The foreground blue of 0 rises to 243, so the
  // yellow pales towards the bottom.
  gfxState().bigColours = {254, 254, 0, 0, 0, 254};
  gfxState().cursor = {kTxWindowX, 408};
  for (int i = 0; i < 9 && text[i]; ++i) DrawBigChar(static_cast<uint8_t>(text[i]), kBigNormal, kLineInside);
}

}  // namespace quelm
