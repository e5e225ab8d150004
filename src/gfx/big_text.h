// The big outlined font that writes captions into the TX picture: normal size with a
// one-pixel black outline, double size with a drop shadow, and top-to-bottom colour gradients.
// Colours are given as code characters (see colourLevel).
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

// The current colours; a background blue of 0 means the cell is not filled.
struct BigTextColours {
  uint8_t fgR = 0, fgG = 0, fgB = 0;
  uint8_t bgR = 0, bgG = 0, bgB = 0;
};

BigTextColours& bigTextColours();

// Character c stands for ColourCodes[(c + 5) mod 16]: "0"-"9" 2 to 254, "+" 1 and "-" 255
// (which start a rising or falling gradient), "," "." "/" 0.
extern const std::array<uint8_t, 16> ColourCodes;
uint8_t colourLevel(char code);

inline constexpr int kBigNormal = 0;
inline constexpr int kBigDouble = 2;
inline constexpr int kBigAdvance = 20;
inline constexpr int kBigDoubleAdvance = 36;

// Where a character stands in a caption line.
inline constexpr int kLineFirst = 1;
inline constexpr int kLineInside = 2;
inline constexpr int kLineLast = 3;

// One character at the text cursor in bigTextColours(). "_" is an empty cell; a code outside
// the font draws nothing and leaves the cursor.
void DrawBigChar(uint8_t code, int size, int position);
// Sets the colours from six code characters and draws one normal-size character; a background
// code "_" fills the cell grey 128 and draws the character without background.
void DrawBigCharCoded(uint8_t code, char fgR, char fgG, char fgB, char bgR, char bgG, char bgB);
// Up to 9 characters, yellow on blue, at (0, 408) in the TX window.
void DrawCallsignBanner(const char* text);

}  // namespace quelm
