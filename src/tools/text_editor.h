// The text overlay editor ("Words"): a few lines of text in one of eight stored colour entries,
// stamped into the TX picture in the big outlined font with Ctrl-Return. The text stays in memory
// (overlay_text.h); the colour entries live in the configuration's textOverlaySettings: the
// selected entry (a word, 0-7) and eight entries of six colour codes (foreground red, green,
// blue, background red, green, blue).
#pragma once

#include <cstdint>

namespace quelm {

// The scan code of Alt-W, which opens the DX layout (4 rows of 8 cells, double size).
inline constexpr uint8_t kDxLayoutKey = 0x11;

// Opens the editor; returns when it is closed. key: the plain key or the scan code that opened
// it; kDxLayoutKey chooses the DX layout, anything else the normal one (8 rows of 16 cells).
void textEditor(uint8_t key);

}  // namespace quelm
