// The imaging component's writer of a picture window: JPEG or CMP, at the quality of the save
// screen's current format; the RX window's whole picture at its own size while the window shows
// it fitted (a mode of its own size).
#pragma once

namespace quelm {

struct IconTransfer;

// A PictureWriter: (file name, icon transfer or null, source window 0 TX or 1 RX) -> 1 when
// written, 0 after the error window.
int SavePictureFile(const char* fileName, IconTransfer* iconFile, int sourceWindow);

}  // namespace quelm
