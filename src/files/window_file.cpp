/*
 * Writes a header and then 256 picture rows, each fetched into RowBuffer, turned into triples and
 * reordered as the layout asks. The target is replaced only by the final commit, so each earlier
 * return leaves it uncommitted.
 */
#include "files/window_file.h"

#include <algorithm>
#include <array>

#include "core/key_input.h"
#include "files/window_rows.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

void fail(const char* message) { ShowErrorWindow(message, 247, 54); }

}  // namespace

int writeWindowFile(const WindowFileLayout& layout, const char* fileName, IconTransfer* iconFile, int sourceWindow) {
  platform::ReplacingFileWriter file(fileName);
  if (!file.ok()) {
    fail("Could not create data file");
    return 0;
  }
  if (!file.write(layout.header.data(), layout.header.size())) {
    fail(layout.writeError);
    return 0;
  }
  const int windowX = sourceWindowX(sourceWindow);
  // Only 957 bytes are set per row; the last three stay zero and serve as fill when rowBytes is
  // 960, which is also its upper limit.
  std::array<uint8_t, 960> row{};
  for (int k = 0; k < kWindowHeight; ++k) {
    // Bottom row first, k = 0 fetches row 255.
    fetchPictureRow(layout.bottomRowFirst ? kWindowHeight - 1 - k : k, iconFile, windowX);
    RowToTriples(row.data(), 0, kWindowWidth);
    if (layout.redFirst)
      for (int i = 0; i < kWindowWidth; ++i)
        std::swap(row[static_cast<std::size_t>(3 * i)], row[static_cast<std::size_t>(3 * i + 2)]);
    if (!file.write(row.data(), static_cast<std::size_t>(layout.rowBytes))) {
      fail(layout.writeError);
      return 0;
    }
    receivePoll();
  }
  if (!file.commit()) {
    fail(layout.writeError);
    return 0;
  }
  return 1;
}

}  // namespace quelm
