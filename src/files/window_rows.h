// Where the window writers take their picture rows from: the screen's TX or RX window, or the
// icon being saved out.
#pragma once

namespace quelm {

struct IconTransfer;

// The window's left screen column: 321 for the RX window (source 1), 0 for the TX window.
int sourceWindowX(int sourceWindow);
// Picture row 0-255 into RowBuffer, in the screen format: from the icon transfer when one is
// given, else from the window.
void fetchPictureRow(int row, IconTransfer* iconFile, int windowX);

}  // namespace quelm
