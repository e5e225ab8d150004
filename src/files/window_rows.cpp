/*
 * Selects where a picture row comes from; a given icon transfer takes precedence, and windowX is
 * then ignored.
 */
#include "files/window_rows.h"

#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "store/icon_transfer.h"

namespace quelm {

// Any value other than 1 means the TX window.
int sourceWindowX(int sourceWindow) { return sourceWindow == 1 ? kRxWindowX : kTxWindowX; }

void fetchPictureRow(int row, IconTransfer* iconFile, int windowX) {
  if (iconFile)
    ReadIconRow(row, iconFile, kWindowWidth);
  else
    ReadRow(pictureScreenRow(row), windowX, kWindowWidth);
}

}  // namespace quelm
