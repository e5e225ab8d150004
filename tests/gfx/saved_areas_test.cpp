/*
 * Checks that parts of the screen can be put aside and brought back byte for byte. Rectangles go
 * to extended memory and nest, so restores run in the reverse order of the saves, and the free
 * memory is compared to see that the blocks are returned. A refused save still takes its place in
 * that order, and its restore paints grey instead. A single outline can be held besides, and a
 * picture block is checked by fetching its bytes from extended memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/xms.h"
#include "gfx/draw.h"
#include "gfx/picture_block.h"
#include "gfx/pixel_access.h"
#include "gfx/saved_areas.h"
#include "platform/display_surface.h"
#include "test_display.h"

namespace quelm {
namespace {

using testing::kScreenFormats;
using testing::openTestDisplay;
using testing::openTestXms;

// Returns a copy, so later drawing does not change what was kept for comparison.
std::vector<uint8_t> screenBytes() { return platform::displaySurface().pixels; }

// A screen in which every pixel differs from its neighbours.
void paintPattern() {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) PutPixel(x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y));
}

TEST(SavedRects, AskForAFifthOfAByteBeyondFourBytesAPixel) {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  openTestXms(16384);
  // The expected sizes match four bytes a pixel divided by 1000 and rounded down: 300 x 200 x 4 =
  // 240000 gives 240, and 640 x 480 x 4 = 1228800 gives 1228. As a KB has 1024 bytes, that leaves
  // a little room to spare.
  for (auto [w, h, kb] : {std::tuple{300, 200, 240u}, {640, 480, 1228u}}) {
    const uint32_t before = XmsFreeKb();
    const XmsHandle handle = SaveScreenRect(0, 0, w - 1, h - 1);
    ASSERT_NE(handle, kNoXmsHandle);
    EXPECT_EQ(before - XmsFreeKb(), kb) << w << " x " << h;
    RestoreScreenRect(handle);
    EXPECT_EQ(XmsFreeKb(), before);
  }
  // Small rectangles still get room for every stored byte.
  EXPECT_EQ(SavedRectKb(10, 10), 1u);
  // 20 x 15 pixels take 1200 bytes, which 1 KB would not hold.
  EXPECT_EQ(SavedRectKb(20, 15), 2u);
}

TEST(SavedRects, NestedSavesRestoreTheScreenExactly) {
  for (const auto& f : kScreenFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(openTestDisplay(f));
    openTestXms(16384);
    paintPattern();
    const std::vector<uint8_t> original = screenBytes();
    const XmsHandle outer = SaveScreenRect(50, 40, 400, 300);
    FillRect(50, 40, 400, 300, 10, 20, 30);
    const std::vector<uint8_t> withOuter = screenBytes();
    // Overlaps the outer rectangle, so this save holds part of the first fill. Restoring it must
    // bring back that fill and not the original pattern.
    const XmsHandle inner = SaveScreenRect(-20, 100, 120, 479);  // reaches off the screen
    FillRect(0, 100, 120, 479, 200, 100, 0);
    EXPECT_EQ(SavedRectDepth(), 2u);
    RestoreScreenRect(inner);
    EXPECT_EQ(screenBytes(), withOuter);
    RestoreScreenRect(outer);
    EXPECT_EQ(screenBytes(), original);
    EXPECT_EQ(SavedRectDepth(), 0u);
    // Both blocks were given back, not just marked as unused in the stack.
    EXPECT_EQ(XmsFreeKb(), 16384u);
  }
}

// Both saves return kNoXmsHandle, so the handle cannot say which rectangle to paint. The restore
// has to take the latest open save, and that works just when saves and restores stay paired.
TEST(SavedRects, WithoutExtendedMemoryTheRestorePaintsExactlyTheRectangleGrey) {
  ASSERT_TRUE(openTestDisplay(0x111, 16));
  openTestXms(0);
  paintPattern();
  const XmsHandle outer = SaveScreenRect(0, 0, 9, 9);
  EXPECT_EQ(outer, kNoXmsHandle);
  const std::vector<uint8_t> before = screenBytes();
  const XmsHandle handle = SaveScreenRect(100, 50, 199, 79);
  EXPECT_EQ(handle, kNoXmsHandle);
  EXPECT_EQ(SavedRectDepth(), 2u);
  RestoreScreenRect(handle);
  EXPECT_EQ(SavedRectDepth(), 1u);
  const std::vector<uint8_t>& now = platform::displaySurface().pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::size_t at = (y * 640 + x) * 2;
      if (x >= 100 && x <= 199 && y >= 50 && y <= 79)
        ASSERT_EQ(GetPixel(x, y), 0x808080u) << x << "," << y;
      else
        ASSERT_TRUE(now[at] == before[at] && now[at + 1] == before[at + 1]) << x << "," << y;
    }
  RestoreScreenRect(outer);
  EXPECT_EQ(GetPixel(0, 0), 0x808080u);
}

TEST(SavedRects, AFifthOpenSaveIsRefusedAndItsRestoreKeepsThePairing) {
  ASSERT_TRUE(openTestDisplay(0x112, 24));
  openTestXms(16384);
  paintPattern();
  const std::vector<uint8_t> original = screenBytes();
  std::vector<XmsHandle> handles;
  // Squares of 51 pixels, each 10 further down and right. The fourth covers 30 to 80 and the fifth
  // 40 to 90, so (90, 90) belongs to the fifth alone while (75, 75) lies in both.
  for (int i = 0; i < 5; ++i) handles.push_back(SaveScreenRect(10 * i, 10 * i, 10 * i + 50, 10 * i + 50));
  for (int i = 0; i < 4; ++i) EXPECT_NE(handles[i], kNoXmsHandle);
  EXPECT_EQ(handles[4], kNoXmsHandle);
  FillRect(0, 0, 639, 479, 0, 0, 0);
  for (int i = 4; i >= 0; --i) RestoreScreenRect(handles[i]);
  // The fifth comes back grey; the four below it are restored over it, so only its uncovered
  // corner stays grey.
  EXPECT_EQ(GetPixel(90, 90), 0x808080u);
  // The surface stores blue, green, red; this puts them in the order GetPixel returns.
  EXPECT_EQ(GetPixel(75, 75), original[(75 * 640 + 75) * 3 + 2] << 16 | original[(75 * 640 + 75) * 3 + 1] << 8 |
                                  original[(75 * 640 + 75) * 3]);
  EXPECT_EQ(SavedRectDepth(), 0u);
  EXPECT_EQ(XmsFreeKb(), 16384u);
  RestoreScreenRect(kNoXmsHandle);  // one restore too many does nothing
  // Columns 0 to 640 are 641 pixels, one more than a row holds.
  EXPECT_EQ(SaveScreenRect(0, 0, 640, 10), kNoXmsHandle);  // wider than the screen
  RestoreScreenRect(kNoXmsHandle);
}

TEST(SavedOutline, RoundTripIsExactInEveryFormat) {
  for (const auto& f : kScreenFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(openTestDisplay(f));
    paintPattern();
    const std::vector<uint8_t> original = screenBytes();
    ASSERT_EQ(SaveOutline(30, 20, 330, 250), 0);
    // The refused call must also leave the first outline as it was, which the exact restore below
    // confirms.
    EXPECT_NE(SaveOutline(0, 0, 5, 5), 0);  // one outline at a time
    DrawRectOutline(30, 20, 330, 250, 255, 0, 0);
    RestoreOutline();
    EXPECT_EQ(screenBytes(), original);
    RestoreOutline();  // nothing saved: nothing happens
    EXPECT_EQ(screenBytes(), original);
  }
  // Column 640 is off the screen, and in the next call the right edge lies left of the left edge.
  // Both are refused with a value other than 0.
  EXPECT_NE(SaveOutline(0, 0, 640, 5), 0);
  EXPECT_NE(SaveOutline(5, 5, 4, 8), 0);
  EXPECT_EQ(SaveOutline(5, 5, 8, 5), 0);  // a one-row outline
  RestoreOutline();
}

TEST(PictureBlock, ClearingWritesGreyRowsAndThumbnailWithinTheBlock) {
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  openTestXms(1024);
  const XmsHandle handle = XmsAlloc(kPictureBlockKb);
  ASSERT_EQ(ClearPictureBlock(handle), 0);
  std::vector<uint8_t> block(kPictureBlockKb * 1024);
  ASSERT_EQ(XmsFetch(block.data(), handle, 0, static_cast<uint32_t>(block.size())), 0);
  // The offset of the row after the last one is the first byte beyond the thumbnail.
  const uint32_t end = thumbnailRowOffset(kThumbnailHeight, 4);
  EXPECT_EQ(end, 335880u);
  for (uint32_t i = 0; i < end; ++i) ASSERT_EQ(block[i], i % 4 == 3 ? 0 : 90) << i;
  // 335880 is a multiple of 4, so a pixel written too far would put 90 here.
  EXPECT_EQ(block[end], 0);
}

}  // namespace
}  // namespace quelm
