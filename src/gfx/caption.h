// Caption templates: up to 8 lines of big-font text laid into the TX window.
//
// "#" and a size character ("B" or "b": double size, 4 lines of 8 cells; else normal size,
// 8 lines of 16 cells), free text up to the next "#", then for every line a colour field "#"
// + foreground red, green, blue codes + one separator + background red, green, blue codes
// (background blue "_" = no background), and a text field "#" + exactly 16 (8) characters,
// "_" being an empty cell. Each field is found by searching for the next "#".
#pragma once

#include <string>

namespace quelm {

inline constexpr int kCaptionFileBytes = 1000;

// The number of lines (8 or 4), or -1 when the template has no "#" or ends before its last
// line; the lines found before the end stay drawn.
int RenderCaption(const char* buffer, int length);
// Renders the first 1000 bytes of a file; 0 when it cannot be opened.
int LoadCaptionFile(const std::string& path);
// Index of the first `code` at or after `from` and before `length`, or -1.
int FindChar(char code, int from, const char* buffer, int length);

// The test cards' one-line template with the callsign (up to 9 characters) from cell 5 on.
std::string TestCardCaptionTemplate(const char* callsign);

}  // namespace quelm
