/*
 * Keeps screen pixels aside and paints them back: nested rectangles through extended memory, one
 * outline through the heap. The rectangles are stacked in the shared state while the caller holds
 * the memory handle, so restores must run in reverse order, each with its matching handle. Both
 * paths move rows through the shared row buffer, which loses its former content.
 */
#include "gfx/saved_areas.h"

#include <algorithm>
#include <new>

#include "gfx/draw.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"

namespace quelm {

namespace {

// Every stored row holds 4 bytes a pixel whatever the pixel size.
constexpr uint32_t kStoredPixelBytes = 4;

// The width limit keeps a stored row, at most 640 x 4 = 2560 bytes, within the row buffer.
bool storable(int w, int h) { return w > 0 && h > 0 && w <= kScreenWidth; }

void putWord(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t getWord(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

}  // namespace

uint32_t SavedRectKb(int w, int h) {
  const uint32_t area = static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
  // The request is a fifth of a byte per pixel beyond the 4 stored; for small rectangles
  // rounding down would leave it short of the bytes stored, so it is at least those.
  return std::max(area / 250, (area * kStoredPixelBytes + 1023) / 1024);
}

std::size_t SavedRectDepth() { return gfxState().savedRects.size(); }

XmsHandle SaveScreenRect(int x0, int y0, int x1, int y1) {
  auto& rects = gfxState().savedRects;
  // Pushed before any check, so a refused save still has an entry for its restore to pop and the
  // outer saves stay paired.
  rects.push_back({x0, y0, x1, y1});
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (!storable(w, h) || rects.size() > kMaxSavedRects) return kNoXmsHandle;
  const XmsHandle handle = XmsAlloc(SavedRectKb(w, h));
  if (handle == kNoXmsHandle) return handle;
  const uint32_t rowBytes = static_cast<uint32_t>(w) * kStoredPixelBytes;
  for (int y = y0; y <= y1; ++y) {
    // For columns off the screen ReadRow leaves old buffer bytes, which are stored too; WriteRow
    // clips the same columns on restore, so they do not show.
    ReadRow(y, x0, w);
    XmsStore(handle, static_cast<uint32_t>(y - y0) * rowBytes, RowBuffer().data(), rowBytes);
  }
  return handle;
}

void RestoreScreenRect(XmsHandle handle) {
  auto& rects = gfxState().savedRects;
  if (rects.empty()) {
    if (handle != kNoXmsHandle) XmsFree(handle);
    return;
  }
  const SavedRect rect = rects.back();
  rects.pop_back();
  const int w = rect.x1 - rect.x0 + 1, h = rect.y1 - rect.y0 + 1;
  if (handle == kNoXmsHandle || !storable(w, h)) {
    FillRect(rect.x0, rect.y0, rect.x1, rect.y1, kRestoreGrey, kRestoreGrey, kRestoreGrey);
  } else {
    const uint32_t rowBytes = static_cast<uint32_t>(w) * kStoredPixelBytes;
    for (int y = rect.y0; y <= rect.y1; ++y) {
      XmsFetch(RowBuffer().data(), handle, static_cast<uint32_t>(y - rect.y0) * rowBytes, rowBytes);
      WriteRow(y, rect.x0, w);
    }
  }
  if (handle != kNoXmsHandle) XmsFree(handle);
}

int SaveOutline(int x0, int y0, int x1, int y1) {
  SavedOutline& o = gfxState().outline;
  const int w = x1 - x0 + 1, h = y1 - y0;
  if (o.pixels || w <= 0 || w > kScreenWidth || h < 0) return 1;
  // Four bytes for each of w top, w bottom, h right and h left places, in that order. With w = 10
  // and h = 5 that is 120 bytes, with the parts at 0, 40, 80 and 100. The sides use h - 1 places,
  // as the corners belong to the rows.
  const std::size_t bytes = 8 * static_cast<std::size_t>(w + h);
  o.pixels.reset(new (std::nothrow) uint8_t[bytes]());
  if (!o.pixels) return 1;
  o.x0 = x0, o.y0 = y0, o.x1 = x1, o.y1 = y1;
  const int bpp = gfxState().screen.bytesPerPixel;
  uint8_t* p = o.pixels.get();
  ReadRow(y0, x0, w);
  std::copy_n(RowBuffer().data(), w * bpp, p);
  ReadRow(y1, x0, w);
  std::copy_n(RowBuffer().data(), w * bpp, p + 4 * w);
  for (int y = y0 + 1; y < y1; ++y) {
    putWord(p + 8 * w + 4 * h + 4 * (y - y0 - 1), GetPixel(x0, y));
    putWord(p + 8 * w + 4 * (y - y0 - 1), GetPixel(x1, y));
  }
  return 0;
}

void RestoreOutline() {
  SavedOutline& o = gfxState().outline;
  if (!o.pixels) return;
  const int w = o.x1 - o.x0 + 1, h = o.y1 - o.y0;
  const uint8_t* p = o.pixels.get();
  WriteRowFrom(p, o.y0, o.x0, w);
  WriteRowFrom(p + 4 * w, o.y1, o.x0, w);
  for (int y = o.y0 + 1; y < o.y1; ++y) {
    const uint32_t right = getWord(p + 8 * w + 4 * (y - o.y0 - 1));
    const uint32_t left = getWord(p + 8 * w + 4 * h + 4 * (y - o.y0 - 1));
    PutPixel(o.x1, y, static_cast<uint8_t>(right >> 16), static_cast<uint8_t>(right >> 8), static_cast<uint8_t>(right));
    PutPixel(o.x0, y, static_cast<uint8_t>(left >> 16), static_cast<uint8_t>(left >> 8), static_cast<uint8_t>(left));
  }
  // Dropping the pixels lets the next SaveOutline succeed, since it refuses while some are held.
  o = SavedOutline{};
}

}  // namespace quelm
