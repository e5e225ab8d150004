// The gallery's slot operations on icon files: showing a slot's thumbnail, copying an icon
// into a picture window, storing a window as an icon and deleting an icon. Slot 13 stands for
// the received-pictures stack: copies take its shown picture, deleting removes that picture,
// and storing into it is refused. Every failure is shown in the error window.
#pragma once

namespace quelm {

// 0 when the slot's file was shown; -1 when it is missing, shorter than its header, of
// another screen format or cut short in its thumbnail (the caller then fills the slot grey).
int LoadIconThumbnail(int column, int row);
// Into the TX (windowX 0) or RX (321) window, whole when `full`, else through the shift window.
void IconToWindow(int column, int row, bool full, int windowX);
// Stores the TX or RX window as the slot's icon and shows its new thumbnail. The file is
// replaced only when the new one is complete; after a failure the old icon and its thumbnail
// stay as they were.
void WindowToIcon(int column, int row, int windowX);
void DeleteIcon(int column, int row);

}  // namespace quelm
