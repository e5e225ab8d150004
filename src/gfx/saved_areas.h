// Saving what lies under a window or a moving frame, and putting it back.
//
// Saved rectangles pair up like brackets: each RestoreScreenRect undoes the most recent
// unrestored SaveScreenRect. At most 4 keep their pixels at a time (in extended memory);
// a deeper save, a rectangle wider than the screen or a reversed one is refused with -1,
// like a save without extended memory, and its restore paints the rectangle grey 128.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/xms.h"

namespace quelm {

inline constexpr std::size_t kMaxSavedRects = 4;
inline constexpr uint8_t kRestoreGrey = 128;

XmsHandle SaveScreenRect(int x0, int y0, int x1, int y1);
void RestoreScreenRect(XmsHandle handle);
// The KB a saved rectangle of w x h pixels asks for.
uint32_t SavedRectKb(int w, int h);
// Rectangles saved and not yet restored.
std::size_t SavedRectDepth();

// One outline at a time: 0 when saved; non-zero when nothing was saved (no memory, an
// outline already held, or a rectangle wider than the screen or reversed).
int SaveOutline(int x0, int y0, int x1, int y1);
// Puts the saved outline back and forgets it; nothing when nothing is saved.
void RestoreOutline();

}  // namespace quelm
