/*
 * Prepares screen and memory for the store tests and computes the pictures they store, read back
 * and compare. The helpers work in the pixel format that openTestDisplay set up, so their row
 * sizes are right only after SetUp.
 */
#include "store_fixture.h"

#include "gfx/display_info.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "pixels/pixel_format.h"
#include "platform/dos_file.h"
#include "store/icon_thumbnail.h"

namespace quelm::testing {

void StoreTest::SetUp() {
  // The -1 here and in TearDown lifts any limit on writes, so a test that makes writing fail
  // cannot affect the next.
  platform::failWritesAfter(-1);
  ASSERT_TRUE(openTestDisplay(GetParam()));
  openTestXms(16384);
}

void StoreTest::TearDown() { platform::failWritesAfter(-1); }

int bpp() { return displayInfo().bytesPerPixel; }

Bytes pictureRow(int seed, int r, int pixels) {
  const int b = bpp();
  Bytes row(std::size_t(pixels) * b);
  const PixelFormat format = formatOf(displayInfo().vesaMode, displayInfo().bytesPerPixel);
  for (int c = 0; c < pixels; ++c) {
    // Unsigned arithmetic wraps, so the same seed, row and column give the same colour on each
    // run, taken from the low three bytes of h.
    uint32_t h = uint32_t(seed) * 2654435761u ^ uint32_t(r) * 40503u ^ uint32_t(c) * 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    storePixel(format, row.data() + c * b, uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), true);
  }
  return row;
}

void paintWindow(int seed, int windowX) {
  for (int r = 0; r < kWindowHeight; ++r)
    WriteRowFrom(pictureRow(seed, r).data(), pictureScreenRow(r), windowX, kWindowWidth);
}

Bytes screenBytes(int y, int x, int n) {
  ReadRow(y, x, n);
  // RowBuffer is shared and the next ReadRow overwrites it, so the pixels are copied out.
  return Bytes(RowBuffer().begin(), RowBuffer().begin() + std::size_t(n) * bpp());
}

Bytes thumbnailOf(const Bytes& row) {
  Bytes thumb(51 * std::size_t(bpp()));
  GatherThumbnailColumns(row.data(), thumb.data(), bpp());
  return thumb;
}

Bytes slice(const std::string& file, std::size_t offset, std::size_t size) {
  if (offset + size > file.size()) return {};
  return Bytes(file.begin() + offset, file.begin() + offset + size);
}

Bytes fileBytes(const char* name) {
  const std::string s = readBytes(name);
  return Bytes(s.begin(), s.end());
}

bool allGrey(int x0, int y0, int x1, int y1) {
  const PixelFormat format = formatOf(displayInfo().vesaMode, displayInfo().bytesPerPixel);
  uint8_t pixel[4] = {};
  // Grey passes through the screen format first, because a 16-bit pixel cannot hold 90 exactly.
  storePixel(format, pixel, 90, 90, 90, true);
  const uint32_t grey = loadPixel(format, pixel);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (GetPixel(x, y) != grey) return false;
  return true;
}

}  // namespace quelm::testing
