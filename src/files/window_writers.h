// The station's own writers of a 319 x 256 picture window: an uncompressed 24-bit BMP and an
// uncompressed 24-bit baseline TIFF. Both are PictureWriters: (file name, icon transfer or
// null, source window 0 TX or 1 RX) -> 1 when the file was written completely, else 0 after
// the error window. A file of the same name is replaced only by a complete new one.
#pragma once

namespace quelm {

struct IconTransfer;

int WriteWindowBmp(const char* fileName, IconTransfer* iconFile, int sourceWindow);
int WriteWindowTiff(const char* fileName, IconTransfer* iconFile, int sourceWindow);

}  // namespace quelm
