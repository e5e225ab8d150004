/*
 * Keeps the row format in one file-level variable that is never None, because setting None selects
 * Bgr24.
 */
#include "rx/row_format.h"

namespace quelm {

namespace {

PixelFormat format = PixelFormat::Bgr24;

}  // namespace

void setRowFormat(PixelFormat f) { format = f == PixelFormat::None ? PixelFormat::Bgr24 : f; }

PixelFormat rowFormat() { return format; }

int rowBytesPerPixel() {
  switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return 2;
    case PixelFormat::Bgrx32: return 4;
    // Bgr24 takes this branch.
    default: return 3;
  }
}

}  // namespace quelm
