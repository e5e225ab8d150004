// A station screen in one of the four pixel formats, with extended memory, in a fresh folder,
// and pictures to store: pseudo-random pixels, so that any row or column taken from the wrong
// place shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "test_display.h"

namespace quelm::testing {

using Bytes = std::vector<uint8_t>;

class StoreTest : public ::testing::TestWithParam<ScreenFormat> {
 protected:
  void SetUp() override;
  void TearDown() override;
  InTempDir dir;
};

int bpp();
// Row `r` of picture `seed`: `pixels` pixels in the screen format.
Bytes pictureRow(int seed, int r, int pixels = 320);
// Draws picture `seed` into the TX (0) or RX (321) window.
void paintWindow(int seed, int windowX);
// n pixels of screen row y from column x, in the screen format.
Bytes screenBytes(int y, int x, int n);
// The 51 thumbnail pixels the icons take from a picture row.
Bytes thumbnailOf(const Bytes& row);
Bytes slice(const std::string& file, std::size_t offset, std::size_t size);
Bytes fileBytes(const char* name);
// Every pixel of the rectangle is grey (90, 90, 90).
bool allGrey(int x0, int y0, int x1, int y1);

}  // namespace quelm::testing
