// The pixel format of the rows the receiver writes into the row ring and of the pictures it
// collects: the screen's, handed down once the screen is set (start-up), or chosen by a
// receiver without a screen. Until then, and for no format, rows are 3-byte blue-green-red.
#pragma once

#include "pixels/pixel_format.h"

namespace quelm {

void setRowFormat(PixelFormat format);
PixelFormat rowFormat();
// Bytes one row pixel takes: 2, 3 or 4.
int rowBytesPerPixel();

}  // namespace quelm
