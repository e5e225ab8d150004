// Writing a picture window as uncompressed 24-bit rows after a fixed header, as the BMP and
// TIFF writers both do: through a temporary file that replaces the target only when complete.
#pragma once

#include <cstdint>
#include <vector>

namespace quelm {

struct IconTransfer;

struct WindowFileLayout {
  std::vector<uint8_t> header;
  bool bottomRowFirst;     // BMP stores picture row 255 first
  bool redFirst;           // TIFF: red, green, blue; BMP: blue, green, red
  int rowBytes;            // 957 pixel bytes and any fill bytes
  const char* writeError;  // the message of a failed write
};

// 1 when written, 0 after the error window.
int writeWindowFile(const WindowFileLayout& layout, const char* fileName, IconTransfer* iconFile, int sourceWindow);

}  // namespace quelm
