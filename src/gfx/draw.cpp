/*
 * Draws lines, rectangles and frames on the screen. Horizontal lines and fills go through
 * FillRect, which prepares one row in the shared RowBuffer() and writes it out repeatedly, while
 * vertical lines are set pixel by pixel.
 */
#include "gfx/draw.h"

#include <algorithm>

#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"

namespace quelm {

namespace {

// Fills RowBuffer() with n pixels of one colour.
void fillRowBuffer(int n, uint8_t r, uint8_t g, uint8_t b) {
  const ScreenAccess& s = gfxState().screen;
  uint8_t* p = RowBuffer().data();
  // The first pixel is stored in the screen's format and then copied, so n must be at least 1.
  storePixel(s.format, p, r, g, b, true);
  for (int i = 1; i < n; ++i) std::copy_n(p, s.bytesPerPixel, p + i * s.bytesPerPixel);
}

}  // namespace

void ClearScreen(uint8_t level) { FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, level, level, level); }

void DrawHLine(int x0, int x1, int y, uint8_t r, uint8_t g, uint8_t b) { FillRect(x0, y, x1, y, r, g, b); }

void DrawVLine(int x, int y0, int y1, uint8_t r, uint8_t g, uint8_t b) {
  // Only the vertical range is clipped here; x is handed to PutPixel as it is.
  y0 = std::max(y0, 0);
  y1 = std::min(y1, kScreenHeight - 1);
  for (int y = y0; y <= y1; ++y) PutPixel(x, y, r, g, b);
}

void FillRect(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  // Without a screen base nothing is drawn.
  if (!gfxState().screen.base) return;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kScreenWidth - 1);
  y1 = std::min(y1, kScreenHeight - 1);
  // Catches reversed ranges and rectangles wholly off the screen, both of which end up with a
  // negative extent after clipping. A range of -5 to 4 becomes 0 to 4, so n is 5.
  if (x1 < x0 || y1 < y0) return;
  const int n = x1 - x0 + 1;
  fillRowBuffer(n, r, g, b);
  for (int y = y0; y <= y1; ++y) WriteRow(y, x0, n);
}

void DrawRectOutline(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  DrawHLine(x0, x1, y0, r, g, b);
  DrawVLine(x0, y0, y1, r, g, b);
  DrawVLine(x1, y0, y1, r, g, b);
  DrawHLine(x0, x1, y1, r, g, b);
}

void DrawBevelFrame(const FrameRecord& frame) {
  const int x = frame.x, y = frame.y;
  // Ends are inclusive: x 10 with width 5 ends at 14.
  const int x1 = x + frame.width - 1, y1 = y + frame.height - 1;
  uint8_t light = 0, dark = 0;
  switch (frame.style) {
    case kFrameRaised: light = 192, dark = 64; break;
    case kFrameSunken: light = 64, dark = 192; break;
    case kFrameErase: light = dark = 128; break;
    default: break;
  }
  DrawBevelLines(x, y, x1, y1, frame.border, {light, light, light}, {dark, dark, dark});
}

void DrawBevelLines(int x, int y, int x1, int y1, int border, Rgb light, Rgb dark) {
  // Line i is inset by i at both ends: across 0 to 9, a border of 2 draws 0 to 9 and then 1 to 8,
  // which slants the corners. The four passes must keep their order, as later ones paint over the
  // shared corners.
  for (int i = 0; i < border; ++i) DrawHLine(x + i, x1 - i, y + i, light.r, light.g, light.b);
  for (int i = 0; i < border; ++i) DrawVLine(x + i, y + i, y1 - i, light.r, light.g, light.b);
  for (int i = 0; i < border; ++i) DrawHLine(x + i, x1 - i, y1 - i, dark.r, dark.g, dark.b);
  for (int i = 0; i < border; ++i) DrawVLine(x1 - i, y + i, y1 - i, dark.r, dark.g, dark.b);
}

}  // namespace quelm
