// The icon gallery above the picture windows: fourteen slot frames in two rows of seven with
// their thumbnails (slot 13 shows the received-pictures stack), the orange cursor on the
// selected slot and the grey panel to the right. Keys routed here from the main key loop move
// the cursor, run icon commands on the slot under it, open the selection window (Return) and,
// on slot 13, browse the stack.
#pragma once

#include <cstdint>

namespace quelm {

struct GalleryCursor {
  int column = 0;  // 0-6
  int row = 0;     // 0-1
};

struct GalleryState {
  GalleryCursor cursor;
};

const GalleryCursor& galleryCursor();
void resetGallery();

// Draws the slots, the cursor and the panel; the first drawing also sets the stack up (and
// puts the cursor on slot 0 while that has not succeeded).
void DrawGallery();
// Takes the cursor off the gallery (drawn grey) until the gallery is drawn again.
void HideGalleryCursor();
// A cursor-block scan code (71-81), or one of the control keys 4, 10, 11, 12, 13, 18, 20, 22,
// 23, 26 and "+" and "-".
void GalleryKey(uint8_t key);

}  // namespace quelm
