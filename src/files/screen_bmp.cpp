#include "files/screen_bmp.h"

#include <array>

#include "files/bmp_header.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

// The whole screen into the file; false when a write failed.
bool writeScreen(platform::ReplacingFileWriter& file) {
  constexpr int kRowBytes = kScreenWidth * 3;
  const auto header = bmpHeader(kScreenWidth, kScreenHeight, kRowBytes);
  if (!file.write(header.data(), header.size())) return false;
  std::array<uint8_t, kRowBytes> row{};
  for (int k = 0; k < kScreenHeight; ++k) {
    ReadRow(kScreenHeight - 1 - k, 0, kScreenWidth);
    RowToTriples(row.data(), 0, kScreenWidth);
    if (!file.write(row.data(), row.size())) return false;
  }
  return file.commit();
}

}  // namespace

// A failed write leaves an earlier SCREEN.BMP as it was, and is told after the screen is taken.
void WriteScreenBmp() {
  platform::ReplacingFileWriter file("SCREEN.BMP");
  if (!file.ok()) return ShowErrorWindow("Could not create data file", 247, 54);
  if (!writeScreen(file)) ShowErrorWindow("File write error", 247, 54);
}

}  // namespace quelm
