// Window copies, the half-size snapshot and the zoom, in every pixel format, on a screen of
// pseudo-random pixels so that any pixel taken from the wrong place shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/station_config.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/widgets.h"
#include "key_wait_spy.h"
#include "screen/window_copy.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

using Bytes = std::vector<uint8_t>;

class WindowCopy : public ::testing::TestWithParam<testing::ScreenFormat> {
 protected:
  void SetUp() override {
    resetConfigState();
    resetWidgets();
    ASSERT_TRUE(openTestDisplay(GetParam()));
    testing::openTestXms(16384);
    bpp = gfxState().screen.bytesPerPixel;
    Bytes row(640 * static_cast<std::size_t>(bpp));
    for (int y = 0; y < 480; ++y) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        uint32_t h = uint32_t(y) * 2654435761u ^ uint32_t(i) * 2246822519u;
        h ^= h >> 15;
        h *= 3266489917u;
        row[i] = uint8_t(h >> 16);
      }
      if (bpp == 2)  // 1-5-5-5 words keep bit 15 clear
        for (std::size_t i = 1; i < row.size(); i += 2)
          if (GetParam().bitsPerPixel == 15) row[i] &= 0x7F;
      WriteRowFrom(row.data(), y, 0, 640);
    }
  }
  Bytes bytes(int y, int x, int n) {
    ReadRow(y, x, n);
    return Bytes(RowBuffer().begin(), RowBuffer().begin() + std::size_t(n) * bpp);
  }
  Bytes window(int x) {
    Bytes all;
    for (int y = 182; y <= 437; ++y) {
      const Bytes row = bytes(y, x, 319);
      all.insert(all.end(), row.begin(), row.end());
    }
    return all;
  }
  Bytes divider() {
    Bytes all;
    for (int y = 149; y <= 439; ++y) {
      const Bytes row = bytes(y, 319, 2);
      all.insert(all.end(), row.begin(), row.end());
    }
    return all;
  }
  int bpp = 0;
  testing::InTempDir dir;
};

TEST_P(WindowCopy, CopyThereAndBackGivesTheTxPictureBackAndLeavesTheDivider) {
  const Bytes tx = window(0), rx = window(321), bar = divider();
  copyWindow(kTxWindow, kRxWindow);
  EXPECT_EQ(window(321), tx);
  EXPECT_NE(window(321), rx);
  for (int y = 182; y <= 437; ++y) PutPixel(y - 182, y, 1, 2, 3);  // the TX picture changes
  copyWindow(kRxWindow, kTxWindow);
  EXPECT_EQ(window(0), tx);
  EXPECT_EQ(divider(), bar);
}

// The half-size pixel of two neighbours, from their colour fields.
uint32_t halfOf(uint32_t a, uint32_t b, int bitsPerPixel) {
  auto field = [](uint32_t w, int shift, int bits) { return (w >> shift) & ((1u << bits) - 1); };
  if (bitsPerPixel >= 24) {
    uint32_t out = 0;
    for (int s = 0; s < bitsPerPixel; s += 8) out |= ((field(b, s, 8) >> 1) + (field(a, s, 8) >> 1)) << s;
    return out;
  }
  const int green = bitsPerPixel == 16 ? 6 : 5, red = green + 5;
  const uint32_t blue = (field(b, 0, 5) >> 1) + (field(a, 0, 5) >> 1);
  const uint32_t g = (field(a, 5, green) + field(b, 5, green)) / 2;
  const uint32_t r = (field(a, red, 5) + field(b, red, 5)) / 2;
  return blue | g << 5 | r << red;
}

uint32_t word(const Bytes& row, int i, int bpp) {
  uint32_t w = 0;
  for (int k = 0; k < bpp; ++k) w |= uint32_t(row[std::size_t(i * bpp + k)]) << (8 * k);
  return w;
}

TEST_P(WindowCopy, SnapshotShowsTheScreenAtHalfSizeBelowSixteenGreyRows) {
  for (int to : {kTxWindow, kRxWindow}) {
    SetUp();
    std::vector<Bytes> screen;
    for (int y = 0; y < 480; ++y) screen.push_back(bytes(y, 0, 640));
    const int x0 = to == kTxWindow ? 0 : 321;
    snapshotScreen(to);
    const int bits = GetParam().bitsPerPixel;
    for (int y = 182; y <= 197; ++y)
      for (int x = x0; x <= x0 + 318; ++x) ASSERT_EQ(GetPixel(x, y), 0x808080u) << x << "," << y;
    for (int r = 0; r < 240; ++r) {
      const Bytes shown = bytes(198 + r, 0, 640);
      for (int z = 0; z < 319; ++z) {
        const int column = to == kTxWindow ? z : 320 + z + 1;
        const int source = to == kTxWindow ? z : z + 1;
        ASSERT_EQ(word(shown, column, bpp), halfOf(word(screen[2 * r], 2 * source, bpp), word(screen[2 * r], 2 * source + 1, bpp), bits))
            << "row " << r << " pixel " << source;
      }
    }
    // The divider column the snapshot reaches is grey 64 from top to bottom.
    const int dividerColumn = to == kTxWindow ? 319 : 320;
    for (int y = 182; y <= 437; ++y) ASSERT_EQ(GetPixel(dividerColumn, y), 0x404040u) << y;
  }
}

TEST_P(WindowCopy, ZoomShowsTheWindowDoubledAndGivesBothWindowsBack) {
  for (int which : {kRxWindow, kTxWindow}) {
    SetUp();
    const int s = which == kRxWindow ? 321 : 0;
    const Bytes tx = window(0), rx = window(321), bar = divider();
    std::vector<uint32_t> source;  // window rows 182-437 as shown
    for (int y = 182; y <= 437; ++y)
      for (int x = s; x < s + 319; ++x) source.push_back(GetPixel(x, y));
    auto at = [&](int row, int z) { return source[std::size_t(row) * 319 + z]; };
    testing::KeyWaitSpy spy;
    zoomWindow(which);
    ASSERT_EQ(spy.waits(), 1);
    // Screen rows 2i and 2i + 1 show window row i, every pixel twice; window row 421 is the
    // last one shown, on screen rows 478-479, so rows 422-437 are not.
    for (int i = 0; i < 240; ++i)
      for (int z = 1; z < 319; ++z)
        for (int d : {2 * i, 2 * i + 1}) {
          ASSERT_EQ(spy.pixelAt(0, 2 * z, d), at(i, z)) << "row " << i << " pixel " << z;
          ASSERT_EQ(spy.pixelAt(0, 2 * z + 1, d), at(i, z));
        }
    EXPECT_EQ(window(0), tx);
    EXPECT_EQ(window(321), rx);
    const Bytes after = divider();
    // Rows 182-437 of the divider as before; its ends belong to the refreshed bars.
    EXPECT_EQ(Bytes(after.begin() + 33 * 2 * bpp, after.begin() + 289 * 2 * bpp),
              Bytes(bar.begin() + 33 * 2 * bpp, bar.begin() + 289 * 2 * bpp));
  }
}

TEST_P(WindowCopy, ZoomWithoutExtendedMemoryGivesTheParkedWindowBackGrey) {
  testing::openTestXms(0);
  const Bytes rx = window(321);
  testing::KeyWaitSpy spy;
  zoomWindow(kRxWindow);
  EXPECT_EQ(window(321), rx);
  for (int y = 182; y <= 437; y += 17)
    for (int x = 0; x <= 318; ++x) ASSERT_EQ(GetPixel(x, y), 0x808080u);
  // The snapshot needs a block: without one nothing happens.
  const Bytes tx = window(0);
  snapshotScreen(kTxWindow);
  EXPECT_EQ(window(0), tx);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, WindowCopy, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quelm
