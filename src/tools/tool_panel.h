// What the three image-tool screens share: their command button on the main screen's top row,
// their help windows, and the keys they hand on to the main screen.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace quelm {

// F10, which shows each tool screen's help window.
inline constexpr uint8_t kHelpKey = platform::scan::kF1 + 9;

// The command button whose left edge is at x on the top row: sunken with a yellow caption
// while its screen is open, raised with a white one afterwards.
void drawToolButton(int x, const char* caption, bool open);

// A text window at (x, y) that stays until any key.
void showToolHelp(const char* lines, int x, int y, int count);

// An extended key the screen has no use for: the main screen's Alt commands and the function-key
// commands are carried out. True when the screen must close: a zoom has changed the windows
// (`reopen` is pushed back, so that the screen opens again) or Ctrl-Break was pressed.
bool passExtendedKey(uint8_t scan, uint8_t reopen);

// A plain key the screen has no use for: the screen-switch test of the main loop (skipped for
// the screen's own letter, either case), else the station keys T, H and R. True when the screen
// must close because another screen was asked for.
bool passPlainKey(uint8_t key, char ownLetter);

}  // namespace quelm
