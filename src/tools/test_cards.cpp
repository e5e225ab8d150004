/*
 * Paints a card over the TX window from a function that maps row and column to a colour.
 * paintTestCard picks the function; paintRows calls it for the pixels of a row, collects them in
 * the shared row buffer, writes the row out and then polls the receiver. The gradient goes the
 * same way with the operator's settings, but returns before the caption is drawn. An unknown code
 * paints nothing.
 */
#include "tools/test_cards.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/key_input.h"
#include "gfx/caption.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "tools/colour_settings.h"

namespace quelm {

namespace {

constexpr const char* kNames[kTestCardCount] = {"GRAY-STEP   ", "COLOR-BAR   ", "MONO-COLOR  ",
                                                "COLOR-TEST  ", "TEST_CARD   ", "RESOLUTION  "};


using PixelOf = std::function<Rgb(int r, int c)>;

void paintRows(const PixelOf& pixel) {
  for (int r = 0; r < kWindowHeight; ++r) {
    int index = 0;
    for (int c = 0; c < kWindowWidth; ++c) {
      const Rgb p = pixel(r, c);
      index = RowPutRgb(index, p.r, p.g, p.b);
    }
    // The row goes to the screen before the poll, so this loop needs nothing from the shared row
    // buffer while the receiver runs.
    WriteRow(pictureScreenRow(r), kTxWindowX, kWindowWidth);
    receivePoll();
  }
}

// The mask keeps the 256 bit, so column 280 gives 256 and is capped to 255; cut to a byte
// uncapped, it would turn black. The second step starts at column 35, where 35 x 256 / 280 = 32.
Rgb grayStep(int, int c) { return cardGrey(std::min((c * 256 / 280) & 0x1E0, 255)); }

Rgb colorBars(int, int c) { return colourBar((c * 256 / 319) >> 5); }

Rgb colorTest(int r, int c) {
  if (c >= 256) return cardGrey(r);
  const auto t = static_cast<uint8_t>(c);
  if (r <= 88) return {t, 0, 0};
  if (r <= 177) return {0, t, 0};
  return {0, 0, t};
}

Rgb resolution(int r, int c) { return c & (128 >> (r / 32)) ? kCardWhite : kCardBlack; }

// The resolution sweep of the grid card: alternating runs, beginning with black, from 8 pixels
// down to 1.
const std::array<uint8_t, 240>& sweep() {
  static const std::array<uint8_t, 240> entries = [] {
    struct Runs {
      int count, length;
    };
    // Count times length adds up to 240, the size of the array and the 12 blocks of 20 columns
    // that gridCard fills from it; a change here must keep that sum.
    constexpr Runs kRuns[] = {{3, 8}, {5, 7}, {6, 6}, {5, 5}, {7, 4}, {10, 3}, {16, 2}, {30, 1}};
    std::array<uint8_t, 240> e{};
    std::size_t i = 0;
    uint8_t value = 0;
    for (const Runs& runs : kRuns)
      for (int n = 0; n < runs.count; ++n, value ^= 1)
        for (int k = 0; k < runs.length; ++k) e[i++] = value;
    return e;
  }();
  return entries;
}

// The order of the tests decides what lies on top: the colour, grey and sweep fields in blocks
// 2-13 return before the grid lines, so no line crosses them.
Rgb gridCard(int r, int c) {
  constexpr int kGrey = 100;
  const int k = c / 20, l = c % 20;
  const int v = r <= 16 ? 0 : r - 17;
  const int b = v / 20;
  const bool oddBlock = k & 1, oddBand = b & 1;
  if (r < 13) return cardGrey(kGrey);
  if (v <= 3) return oddBlock ? kCardWhite : kCardBlack;
  if (v >= 232) return oddBlock ? kCardBlack : kCardWhite;
  if (k >= 2 && k <= 13) {
    if (b == 2 || b == 3)
      return {static_cast<uint8_t>(k & 4 ? 255 : 0), static_cast<uint8_t>(k & 8 ? 255 : 0),
              static_cast<uint8_t>(k & 2 ? 255 : 0)};
    // Block 2 gives 0 and block 13 gives 231, twelve greys 21 apart.
    if (b == 5 || b == 6) return cardGrey(21 * k - 42);
    if (b == 8 || b == 9) return sweep()[static_cast<std::size_t>(c - 40)] ? kCardWhite : kCardBlack;
  }
  const int h = v - 20 * b;
  const bool inner = c >= 7 && c <= 310;
  // Row 19 of one band touches row 0 of the next, so a line between them is two pixels thick.
  if ((h == 0 || h == 19) && inner) return kCardWhite;
  if (((l == 0 || l == 19) && k >= 1 && k <= 14) || (l == 19 && k == 0) || (l == 0 && k == 15)) return kCardWhite;
  if (inner) return cardGrey(kGrey);
  if (c <= 6) return oddBand ? kCardWhite : kCardBlack;
  return oddBand ? kCardBlack : kCardWhite;
}

// The gradient card: every row one colour, "+" components rising and "-" components falling by
// one a row.
void paintMonoColor(const char* settings) {
  paintRows([&](int r, int) {
    return Rgb{gradientLevel(settings[0], r, 1), gradientLevel(settings[1], r, 1), gradientLevel(settings[2], r, 1)};
  });
}

}  // namespace

const char* testCardName(int code) { return kNames[code]; }

// Bits 1, 2 and 0 of k switch red, green and blue: 6 sets the first two, which is yellow.
Rgb colourBar(int k) {
  return {static_cast<uint8_t>(k & 2 ? 255 : 0), static_cast<uint8_t>(k & 4 ? 255 : 0),
          static_cast<uint8_t>(k & 1 ? 255 : 0)};
}

void paintTestCard(int code, const char* settings, const std::string& caption) {
  switch (code) {
    case kGrayStepCard: paintRows(grayStep); break;
    case kColorBarCard: paintRows(colorBars); break;
    case kMonoColorCard: paintMonoColor(settings); return;
    case kColorTestCard: paintRows(colorTest); break;
    case kGridCard: paintRows(gridCard); break;
    case kResolutionCard: paintRows(resolution); break;
    default: return;
  }
  RenderCaption(caption.data(), static_cast<int>(caption.size()));
}

}  // namespace quelm
