/*
 * Draws the arrow straight onto the screen and keeps the covered pixels in under_, which moveTo
 * fills and hide writes back. A position of -1 means that nothing is shown.
 */
#include "tools/arrow_cursor.h"

#include <algorithm>
#include <cstring>

#include "gfx/display_info.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"

namespace quelm {

namespace {

constexpr uint8_t kYellow[3] = {255, 255, 0};

// The columns of the arrow on row i (0-13); row 10 has column 0 as well.
struct ArrowRow {
  int from, to;
};

ArrowRow arrowRow(int i) {
  if (i < 8) return {0, i};
  if (i < 10) return {0, 4};
  if (i < 12) return {4, 5};
  return {5, 6};
}

std::size_t rowBytes() { return std::size_t{ArrowCursor::kWidth} * displayInfo().bytesPerPixel; }

}  // namespace

// Clips at the window's right edge: with x at 315 the columns 315 to 318 remain, so this gives 4.
int ArrowCursor::columns() const { return std::min(kWidth, kWindowWidth - x_); }

int ArrowCursor::rows() const { return std::min(kHeight, kWindowBottom + 1 - y_); }

void ArrowCursor::moveTo(int x, int y) {
  // Must come before x_ and y_ change, because hide uses them to find where the kept pixels
  // belong. It also keeps the old arrow from being saved as background.
  hide();
  x_ = x;
  y_ = y;
  const int n = columns(), m = rows();
  for (int i = 0; i < m; ++i) {
    ReadRow(y + i, x, n);
    std::memcpy(under_.data() + i * rowBytes(), RowBuffer().data(), rowBytes());
  }
  auto yellow = [&](int dx, int dy) {
    if (dx < n && dy < m) PutPixel(x + dx, y + dy, kYellow[0], kYellow[1], kYellow[2]);
  };
  for (int i = 0; i < m; ++i) {
    const ArrowRow row = arrowRow(i);
    for (int dx = row.from; dx <= row.to; ++dx) yellow(dx, i);
  }
  yellow(0, 10);
}

void ArrowCursor::hide() {
  if (!shown()) return;
  const int n = columns(), m = rows();
  for (int i = 0; i < m; ++i) WriteRowFrom(under_.data() + i * rowBytes(), y_ + i, x_, n);
  x_ = y_ = -1;
}

}  // namespace quelm
