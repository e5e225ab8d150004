// Screen text in the small and medium fonts: the text cursor, the eight colour pairs and the
// character and text writers. Every character moves the cursor right by its advance.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

struct TextCursor {
  int x = 0;
  int y = 0;
};

TextCursor& textCursor();

struct TextColourPair {
  uint8_t fgR, fgG, fgB;
  uint8_t bgR, bgG, bgB;
};

// Indexed by colour index 0-7; a larger index is taken modulo 8.
extern const std::array<TextColourPair, 8> TextColourTable;
// With this index the medium font draws no background.
inline constexpr int kNoBackgroundColour = 6;

inline constexpr int kMediumFont = 0;
inline constexpr int kSmallFont = 1;
inline constexpr int kSmallAdvance = 7;
inline constexpr int kMediumAdvance = 9;

// A code outside the font is skipped: the small font still advances, the medium one does not.
void DrawChar(uint8_t code, int font, int colourIndex);
// A zero-terminated text; a null text draws nothing.
void DrawText(const char* text, int font, int colourIndex);

}  // namespace quelm
