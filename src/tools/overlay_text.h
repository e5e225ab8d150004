// The text of the text overlay editor: 8 rows of 16 cells, kept in memory for the whole run (not
// stored). "_" is an empty cell of the caption; the editor shows and stores a space as "_".
#pragma once

#include <array>
#include <string>

namespace quelm {

inline constexpr int kOverlayRows = 8;
inline constexpr int kOverlayColumns = 16;

using OverlayText = std::array<std::array<char, kOverlayColumns>, kOverlayRows>;

OverlayText& overlayText();
// Every cell a space, as at start-up.
void fillOverlayTextWithSpaces();
// Every cell zero, as before start-up.
void resetOverlayText();

// The caption template of the first `rows` rows and `columns` cells of the text, every row in the
// six colour codes `colours` (foreground red, green, blue, background red, green, blue): "#",
// "B" (double size) or "S", four spaces, then a 26-byte line a row. Always 214 bytes long.
std::string overlayTemplate(const char* colours, int rows, int columns, bool doubleSize);

}  // namespace quelm
