// The BMP writer: 319 x 256 pixels bottom row first, rows of 957 pixel bytes and 3 fill bytes.
#include "files/bmp_header.h"
#include "files/window_file.h"
#include "files/window_writers.h"
#include "gfx/screen_geometry.h"

namespace quelm {

int WriteWindowBmp(const char* fileName, IconTransfer* iconFile, int sourceWindow) {
  constexpr int kRowBytes = 960;
  const auto header = bmpHeader(kWindowWidth, kWindowHeight, kRowBytes);
  const WindowFileLayout layout{{header.begin(), header.end()}, true, false, kRowBytes, "File write error"};
  return writeWindowFile(layout, fileName, iconFile, sourceWindow);
}

}  // namespace quelm
