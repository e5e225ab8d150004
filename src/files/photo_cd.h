// Kodak Photo CD image pacs: the 384 x 256 image converted and shrunk into a picture window.
#pragma once

namespace quelm {

struct IconTransfer;

// A PictureReader: 1 when the image was read, 0 after an error (shown in the error window).
int ReadPhotoCd(const char* fileName, IconTransfer* iconFile, int windowX);

}  // namespace quelm
