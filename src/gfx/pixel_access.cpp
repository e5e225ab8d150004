#include "gfx/pixel_access.h"

#include <algorithm>
#include <cstring>

#include "gfx/gfx_state.h"

namespace quelm {

namespace {

// The part of a segment of n pixels from (x, y) that lies on the screen: `skip` pixels of the
// segment are left out at its start and `count` pixels follow. The segment may not hold more
// than `limit` pixels.
struct Visible {
  int skip = 0;
  int count = 0;
};

Visible clipSegment(const ScreenAccess& s, int y, int x, int n, int limit) {
  Visible v;
  if (!s.base || y < 0 || y >= s.height) return v;
  n = std::min(n, limit);
  const int first = std::max(x, 0);
  const int last = static_cast<int>(std::min<long long>(static_cast<long long>(x) + n, s.width));  // one past
  if (last <= first) return v;
  v.skip = first - x;
  v.count = last - first;
  return v;
}

uint8_t* at(const ScreenAccess& s, int x, int y) {
  return s.base + static_cast<std::size_t>(y) * s.pitch + static_cast<std::size_t>(x) * s.bytesPerPixel;
}

void writeSegment(const uint8_t* source, int y, int x, int n, int limit) {
  const ScreenAccess& s = gfxState().screen;
  const Visible v = clipSegment(s, y, x, n, limit);
  if (v.count == 0) return;
  std::memcpy(at(s, x + v.skip, y), source + v.skip * s.bytesPerPixel,
              static_cast<std::size_t>(v.count) * s.bytesPerPixel);
  s.changed->add(x + v.skip, y, x + v.skip + v.count - 1, y);
}

int rowBufferPixels(const ScreenAccess& s) { return s.bytesPerPixel ? kRowBufferBytes / s.bytesPerPixel : 0; }

}  // namespace

void PutPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  const ScreenAccess& s = gfxState().screen;
  if (!s.base || x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  storePixel(s.format, at(s, x, y), r, g, b, false);
  s.changed->add(x, y, x, y);
}

uint32_t GetPixel(int x, int y) {
  const ScreenAccess& s = gfxState().screen;
  if (!s.base || x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return loadPixel(s.format, at(s, x, y));
}

void ReadRow(int y, int x, int n) {
  const ScreenAccess& s = gfxState().screen;
  const Visible v = clipSegment(s, y, x, n, rowBufferPixels(s));
  if (v.count == 0) return;
  std::memcpy(RowBuffer().data() + v.skip * s.bytesPerPixel, at(s, x + v.skip, y),
              static_cast<std::size_t>(v.count) * s.bytesPerPixel);
}

void WriteRow(int y, int x, int n) {
  writeSegment(RowBuffer().data(), y, x, n, rowBufferPixels(gfxState().screen));
}

void WriteRowFrom(const uint8_t* source, int y, int x, int n) {
  if (source) writeSegment(source, y, x, n, n);
}

}  // namespace quelm
