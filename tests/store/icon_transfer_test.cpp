#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "key_wait_spy.h"
#include "platform/dos_file.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/icon_transfer.h"
#include "store/rx_stack.h"
#include "store_fixture.h"

namespace quelm {
namespace {

using testing::Bytes;
using testing::KeyWaitSpy;
using testing::slice;

class IconTransfers : public testing::StoreTest {};

std::size_t thumbRow(int i) { return kIconThumbnailOffset + std::size_t(i) * 51 * testing::bpp(); }
std::size_t pictureRow(int r) { return iconPictureOffset(testing::bpp()) + std::size_t(r) * 319 * testing::bpp(); }

// What a picture file reader hands over: row r of picture `seed` in RowBuffer.
void writeRow(IconTransfer* t, int seed, int r) {
  const Bytes row = testing::pictureRow(seed, r, 319);
  std::copy(row.begin(), row.end(), RowBuffer().begin());
  WriteIconRow(r, t, 319);
}

Bytes greyPixels(int n) {
  // A grey row as the screen holds it.
  FillRect(0, 479, n - 1, 479, 90, 90, 90);
  return testing::screenBytes(479, 0, n);
}

Bytes rowBufferBytes(std::size_t n) { return Bytes(RowBuffer().begin(), RowBuffer().begin() + n); }

TEST_P(IconTransfers, LoadedRowsFillThePictureAndTheirThumbnailRowsAndTheRestStaysGrey) {
  IconTransfer* t = beginIconLoad(1, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(std::filesystem::exists(kIconTempFile));
  for (int r : {0, 1, 253}) writeRow(t, 20, r);
  KeyWaitSpy spy;
  finishIconLoad(1, 0);
  EXPECT_EQ(spy.waits(), 0);
  EXPECT_FALSE(std::filesystem::exists(kIconTempFile));

  const std::string file = testing::readBytes("ICON_01.IMG");
  ASSERT_EQ(file.size(), iconFileBytes(testing::bpp()));
  const std::size_t rowBytes = 319 * std::size_t(testing::bpp()), thumbBytes = 51 * std::size_t(testing::bpp());
  for (int r : {0, 1, 253}) EXPECT_EQ(slice(file, pictureRow(r), rowBytes), testing::pictureRow(20, r, 319)) << r;
  EXPECT_EQ(slice(file, pictureRow(2), rowBytes), greyPixels(319));
  // Row 1 feeds thumbnail row 1, row 253 thumbnail row 41; row 0 feeds none.
  EXPECT_EQ(slice(file, thumbRow(0), thumbBytes), testing::thumbnailOf(testing::pictureRow(20, 1, 319)));
  EXPECT_EQ(slice(file, thumbRow(40), thumbBytes), testing::thumbnailOf(testing::pictureRow(20, 253, 319)));
  for (int i = 1; i < 40; ++i) EXPECT_EQ(slice(file, thumbRow(i), thumbBytes), greyPixels(51)) << i;
  // The slot shows the new thumbnail.
  EXPECT_EQ(testing::screenBytes(slotY(0), slotX(1), 51), slice(file, thumbRow(0), thumbBytes));
  EXPECT_EQ(testing::screenBytes(slotY(0) + 40, slotX(1), 51), slice(file, thumbRow(40), thumbBytes));
}

// Loading fails at each stage: the message names it, once, and the old icon stays.
TEST_P(IconTransfers, ALoadThatFailsKeepsTheOldIcon) {
  testing::paintWindow(21, kTxWindowX);
  WindowToIcon(2, 0, kTxWindowX);
  const std::string old = testing::readBytes("ICON_02.IMG");
  const Bytes oldSlotRow = testing::screenBytes(slotY(0) + 20, slotX(2), 51);
  const long long full = iconFileBytes(testing::bpp()), row = 319 * testing::bpp();
  struct Case {
    long long budget;
    int rows;
    const char* message;  // null: no window
  };
  const Case cases[] = {
      {0, 6, "Could not create data file(2)"},
      {2, 6, "File write error(5)"},
      {full + row, 6, "File write error(4)"},      // row 1's picture
      {full + 2 * row, 6, "File write error(5)"},  // row 1's thumbnail
      {-1, 0, nullptr},                             // the operator left the load screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "no row");
    platform::failWritesAfter(c.budget);
    KeyWaitSpy spy;
    IconTransfer* t = beginIconLoad(2, 0);
    for (int r = 0; r < c.rows && t; ++r) writeRow(t, 22, r);
    if (t) finishIconLoad(2, 0);
    platform::failWritesAfter(-1);
    if (c.message) {
      EXPECT_TRUE(spy.onlyError(c.message));
    } else {
      EXPECT_EQ(spy.waits(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(kIconTempFile));
    EXPECT_EQ(testing::readBytes("ICON_02.IMG"), old);
    EXPECT_EQ(testing::screenBytes(slotY(0) + 20, slotX(2), 51), oldSlotRow);
  }
}

TEST_P(IconTransfers, AFailedSaveOutDoesNotSpoilTheNext) {
  testing::paintWindow(23, kTxWindowX);
  WindowToIcon(3, 0, kTxWindowX);
  const std::string whole = testing::readBytes("ICON_03.IMG");
  testing::writeBytes("ICON_04.IMG", whole.substr(0, pictureRow(10) + 11));

  {
    KeyWaitSpy spy;
    IconTransfer* t = beginIconSaveOut(4, 0);
    ASSERT_NE(t, nullptr);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(ReadIconRow(r, t, 319), 0) << r;
    for (int r = 10; r < 256; ++r) EXPECT_EQ(ReadIconRow(r, t, 319), 6) << r;
    endIconSaveOut();
    EXPECT_TRUE(spy.onlyError("File read error(6)"));
  }
  KeyWaitSpy spy;
  IconTransfer* t = beginIconSaveOut(3, 0);
  ASSERT_NE(t, nullptr);
  for (int r = 255; r >= 0; --r) {
    ASSERT_EQ(ReadIconRow(r, t, 319), 0) << r;
    ASSERT_EQ(rowBufferBytes(319 * std::size_t(testing::bpp())), testing::pictureRow(23, r, 319)) << r;
  }
  endIconSaveOut();
  EXPECT_EQ(spy.waits(), 0);
}

TEST_P(IconTransfers, SavingOutSlotThirteenReadsTheShownStackPicture) {
  EXPECT_EQ(beginIconSaveOut(6, 1), nullptr);  // the stack is off
  SetUpRxStack();
  EXPECT_EQ(beginIconSaveOut(6, 1), nullptr);  // and empty
  for (int r = 0; r < 256; ++r) StoreRxRow(testing::pictureRow(24, r).data(), r);
  StoreRxRow(nullptr, -1);
  IconTransfer* t = beginIconSaveOut(6, 1);
  ASSERT_NE(t, nullptr);
  for (int r : {0, 128, 255}) {
    EXPECT_EQ(ReadIconRow(r, t, 319), 0);
    EXPECT_EQ(rowBufferBytes(320 * std::size_t(testing::bpp())), testing::pictureRow(24, r)) << r;
  }
  endIconSaveOut();
}

INSTANTIATE_TEST_SUITE_P(Formats, IconTransfers, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quelm
