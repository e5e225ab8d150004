/*
 * Tells whether a text is on screen by saving the pixels of its box, drawing it again and
 * comparing. Pixels that changed are put back, and so is the text cursor.
 */
#include "screen_text.h"

#include <cstring>
#include <vector>

#include "gfx/pixel_access.h"
#include "gfx/text.h"

namespace quelm::testing {

bool showsText(int x, int y, const char* text, int font, int colourIndex) {
  // Assumes one fixed advance per character; pixels drawn outside this box are neither compared
  // nor restored.
  const int width = static_cast<int>(std::strlen(text)) * (font == kSmallFont ? kSmallAdvance : kMediumAdvance);
  constexpr int kHeight = 16;
  std::vector<uint32_t> before;
  for (int py = y; py < y + kHeight; ++py)
    for (int px = x; px < x + width; ++px) before.push_back(GetPixel(px, py));
  const TextCursor kept = textCursor();
  textCursor() = {x, y};
  DrawText(text, font, colourIndex);
  textCursor() = kept;
  bool same = true;
  std::size_t i = 0;
  for (int py = y; py < y + kHeight; ++py)
    for (int px = x; px < x + width; ++px, ++i) {
      const uint32_t c = before[i];
      if (GetPixel(px, py) == c) continue;
      same = false;
      PutPixel(px, py, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
    }
  return same;
}

}  // namespace quelm::testing
