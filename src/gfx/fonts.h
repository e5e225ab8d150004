// The three built-in bitmap fonts: one bit a pixel, most significant bit leftmost, rows from
// top to bottom. Glyph g lies at g x glyph size in its table; g is the code for the small font
// and the code - 32 for the other two. The tables are generated (scripts/make_fonts.py).
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr int kSmallGlyphs = 176;  // codes 0-175
inline constexpr int kSmallGlyphBytes = 9;
inline constexpr int kMediumGlyphs = 109;  // codes 32-140
inline constexpr int kMediumGlyphBytes = 28;
inline constexpr int kBigGlyphs = 98;  // codes 32-129
inline constexpr int kBigGlyphBytes = 84;

extern const std::array<uint8_t, kSmallGlyphs * kSmallGlyphBytes> SmallFont;
extern const std::array<uint8_t, kMediumGlyphs * kMediumGlyphBytes> MediumFont;
extern const std::array<uint8_t, kBigGlyphs * kBigGlyphBytes> BigFont;

}  // namespace quelm
