#include "files/screen_bmp.h"

#include <array>

#include "files/bmp_header.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "platform/dos_file.h"

namespace quelm {

// Silent on every failure; a failed write leaves an earlier SCREEN.BMP as it was.
void WriteScreenBmp() {
  constexpr int kRowBytes = kScreenWidth * 3;
  platform::ReplacingFileWriter file("SCREEN.BMP");
  const auto header = bmpHeader(kScreenWidth, kScreenHeight, kRowBytes);
  if (!file.write(header.data(), header.size())) return;
  std::array<uint8_t, kRowBytes> row{};
  for (int k = 0; k < kScreenHeight; ++k) {
    ReadRow(kScreenHeight - 1 - k, 0, kScreenWidth);
    RowToTriples(row.data(), 0, kScreenWidth);
    if (!file.write(row.data(), row.size())) return;
  }
  file.commit();
}

}  // namespace quelm
