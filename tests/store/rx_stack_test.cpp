/*
 * Feeds pictures row by row into the stack of received pictures and checks the result in three
 * places: the bytes in the extended memory blocks, the record that rxStack() returns, and the
 * pixels of slot 13. The rows are computed from a seed, so a check recomputes the row it expects.
 * The fixture opens the display and 16384 KB before a test; the stack exists only after
 * SetUpRxStack, and a test that needs less memory opens it anew before that call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/xms.h"
#include "gfx/draw.h"
#include "gfx/picture_block.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/rx_stack.h"
#include "store_fixture.h"

namespace quelm {
namespace {

using testing::Bytes;

class RxStackTest : public testing::StoreTest {};

constexpr int kSlotX = 364, kSlotY = 104;  // slot 13

// The call with a null row and number -1 ends the picture, and only then is it kept or dropped.
// The last row stored is rows - 1, which decides whether it is long enough.
void receive(int seed, int rows = 256) {
  for (int r = 0; r < rows; ++r) StoreRxRow(testing::pictureRow(seed, r).data(), r);
  StoreRxRow(nullptr, -1);
}

Bytes blockBytes(XmsHandle h, uint32_t offset, uint32_t size) {
  Bytes b(size);
  EXPECT_EQ(XmsFetch(b.data(), h, offset, size), 0);
  return b;
}

// Picture row r held in block h.
Bytes blockRow(XmsHandle h, int r) {
  return blockBytes(h, pictureRowOffset(r, testing::bpp()), pictureRowBytes(testing::bpp()));
}

Bytes blockThumbRow(XmsHandle h, int k) {
  return blockBytes(h, thumbnailRowOffset(k, testing::bpp()), thumbnailRowBytes(testing::bpp()));
}

Bytes first50(const Bytes& thumb) { return Bytes(thumb.begin(), thumb.begin() + 50 * testing::bpp()); }

bool holds(XmsHandle h, int seed) { return blockRow(h, 0) == testing::pictureRow(seed, 0); }

// The counter in slot 13 reads `text`: its cells are drawn as DrawText draws them elsewhere.
bool counterReads(const char* text) {
  std::vector<Bytes> shown;
  for (int y = 0; y < 8; ++y) shown.push_back(testing::screenBytes(kSlotY + y, kSlotX, 35));
  textCursor() = {200, 300};
  DrawText(text, kSmallFont, 4);
  for (int y = 0; y < 8; ++y)
    if (testing::screenBytes(300 + y, 200, 35) != shown[std::size_t(y)]) return false;
  return true;
}

// Slot 13 shows the thumbnail of picture `seed` below its counter: thumbnail rows 21 and 41
// (the second only when the picture reached row 253).
bool slotShows(int seed, int rows = 256) {
  for (int i : {20, 40}) {
    // 19 * 20 / 3 gives picture row 126 and 19 * 40 / 3 gives 253. A picture received with 202
    // rows has no row 253, so only the first is checked for it.
    const int row = 19 * i / 3;
    if (row >= rows) continue;
    if (testing::screenBytes(kSlotY + i, kSlotX, 50) != first50(testing::thumbnailOf(testing::pictureRow(seed, row))))
      return false;
  }
  return true;
}

// Painting screen row 479 and reading it back gives grey in the bytes of the current pixel format,
// at the price of what that row showed.
Bytes greyRow(std::size_t pixels) {
  FillRect(0, 479, int(pixels) - 1, 479, 90, 90, 90);
  return testing::screenBytes(479, 0, int(pixels));
}

TEST_P(RxStackTest, IsSetUpOnlyWithAThousandKilobytesFree) {
  for (int kb : {999, 1000}) {
    SCOPED_TRACE(kb);
    resetRxStack();
    testing::openTestXms(kb);
    SetUpRxStack();
    EXPECT_EQ(rxStackSetUp(), kb == 1000);
    receive(30);
    // Neither amount keeps the picture: with 999 KB nothing is set up, and with 1000 KB the
    // receiving block takes 350, which leaves too little for the further block that keeping a
    // picture needs.
    EXPECT_FALSE(rxStackHoldsPictures());
  }
  // A fresh block is grey throughout.
  resetRxStack();
  testing::openTestXms(2000);
  SetUpRxStack();
  const XmsHandle block = rxStack().blocks[0];
  EXPECT_EQ(blockRow(block, 255), greyRow(320));
  EXPECT_EQ(blockThumbRow(block, 40), greyRow(50));
}

TEST_P(RxStackTest, RowsGoIntoTheReceivingBlockAndTheTableRowsIntoItsThumbnail) {
  SetUpRxStack();
  const XmsHandle block = rxStack().blocks[0];
  StoreRxRow(testing::pictureRow(31, 0).data(), 0);
  for (int k = 0; k < 41; ++k) ASSERT_EQ(blockThumbRow(block, k), greyRow(50)) << "row 0 feeds no thumbnail row";
  EXPECT_EQ(blockRow(block, 0), testing::pictureRow(31, 0));
  StoreRxRow(testing::pictureRow(31, 253).data(), 253);
  EXPECT_EQ(blockThumbRow(block, 40), first50(testing::thumbnailOf(testing::pictureRow(31, 253))));
  EXPECT_EQ(blockRow(block, 253), testing::pictureRow(31, 253));
  StoreRxRow(testing::pictureRow(31, 1).data(), 1);
  EXPECT_EQ(blockThumbRow(block, 0), first50(testing::thumbnailOf(testing::pictureRow(31, 1))));
  // lastRow is the row stored latest, not the highest: row 253 came before row 1.
  EXPECT_EQ(rxStack().lastRow, 1);
  StoreRxRow(testing::pictureRow(32, 0).data(), 256);
  EXPECT_EQ(rxStack().lastRow, 1);
  EXPECT_EQ(rxStack().pictureCount, 0);
}

TEST_P(RxStackTest, OnlyAPictureOfMoreThanTwoHundredRowsIsKept) {
  SetUpRxStack();
  const XmsHandle block = rxStack().blocks[0];
  receive(40, 151);  // ends after row 150
  receive(41, 201);  // after row 200
  EXPECT_FALSE(rxStackHoldsPictures());
  // A dropped picture leaves its block in place for reception, so the next picture writes over it,
  // and rows which that one does not reach keep their old pixels.
  EXPECT_EQ(rxStack().blocks[0], block);
  EXPECT_EQ(blockRow(block, 200), testing::pictureRow(41, 200));
  EXPECT_EQ(blockRow(block, 201), greyRow(320));
  receive(42, 151);
  EXPECT_EQ(blockRow(block, 150), testing::pictureRow(42, 150));
  EXPECT_EQ(blockRow(block, 151), testing::pictureRow(41, 151));  // what the last one left

  receive(43, 202);  // after row 201
  // Kept at last row 201, the picture stays where it was received, in blocks[0], and a new block
  // for reception is placed behind it in blocks[1].
  ASSERT_EQ(rxStack().pictureCount, 1);
  EXPECT_EQ(rxStack().blocks[0], block);
  EXPECT_NE(rxStack().blocks[1], kNoXmsHandle);
  EXPECT_TRUE(slotShows(43, 202));
  EXPECT_TRUE(counterReads("01/01"));
}

TEST_P(RxStackTest, TheTwentyFirstPictureDropsTheOldest) {
  SetUpRxStack();
  for (int p = 1; p <= 20; ++p) receive(p);
  ASSERT_EQ(rxStack().pictureCount, 20);
  EXPECT_EQ(rxStack().shownIndex, 19);
  EXPECT_TRUE(counterReads("20/20"));
  // Here 21 blocks are in use, 20 pictures and the receiving one, about 7350 of 16384 KB, so what
  // follows is due to the limit of 20 pictures and not to memory.
  const uint32_t freeBefore = XmsFreeKb();

  receive(21);
  EXPECT_EQ(rxStack().pictureCount, 20);
  EXPECT_EQ(XmsFreeKb(), freeBefore);  // the oldest block was reused
  EXPECT_TRUE(holds(rxStack().blocks[0], 2));
  EXPECT_TRUE(holds(rxStack().blocks[19], 21));
  EXPECT_EQ(rxStack().blocks[21], kNoXmsHandle);
  EXPECT_TRUE(slotShows(21));
  EXPECT_TRUE(counterReads("20/20"));

  // With an older picture shown, the same picture stays shown.
  BrowseStack(StackStep::Oldest);
  BrowseStack(StackStep::Next);
  BrowseStack(StackStep::Next);  // picture 4
  receive(22);
  // Dropping picture 2 moves the blocks down by one; the index follows from 2 to 1, so it still
  // points at picture 4.
  EXPECT_EQ(rxStack().shownIndex, 1);
  EXPECT_TRUE(slotShows(4));
  EXPECT_TRUE(counterReads("02/20"));
}

TEST_P(RxStackTest, WithoutMemoryForANewBlockTheOldestIsRecycledOrTheFirstPictureIsNotKept) {
  testing::openTestXms(1300);  // the receiving block leaves 950 KB
  SetUpRxStack();
  receive(50);
  EXPECT_FALSE(rxStackHoldsPictures());
  EXPECT_TRUE(holds(rxStack().blocks[0], 50));

  resetRxStack();
  testing::openTestXms(2100);  // room for the receiving block and three more
  SetUpRxStack();
  for (int p = 51; p <= 55; ++p) receive(p);
  // Four blocks of 350 KB leave 700 of 2100, too little for a fifth. Pictures 54 and 55 therefore
  // each push out the oldest, which leaves 53, 54 and 55.
  EXPECT_EQ(rxStack().pictureCount, 3);
  EXPECT_TRUE(holds(rxStack().blocks[0], 53));
  EXPECT_TRUE(holds(rxStack().blocks[2], 55));
  EXPECT_TRUE(counterReads("03/03"));
}

TEST_P(RxStackTest, BrowsingWrapsAroundAndShowsTheCounter) {
  SetUpRxStack();
  for (int p = 60; p < 63; ++p) receive(p);
  // The newest picture, index 2, is shown after reception, so one step on wraps to index 0 and one
  // step back returns to 2.
  BrowseStack(StackStep::Next);
  EXPECT_EQ(rxStack().shownIndex, 0);
  EXPECT_TRUE(slotShows(60));
  EXPECT_TRUE(counterReads("01/03"));
  BrowseStack(StackStep::Previous);
  EXPECT_TRUE(slotShows(62));
  EXPECT_TRUE(counterReads("03/03"));
  BrowseStack(StackStep::Oldest);
  BrowseStack(StackStep::Next);
  EXPECT_TRUE(counterReads("02/03"));
  BrowseStack(StackStep::Newest);
  EXPECT_TRUE(counterReads("03/03"));
}

TEST_P(RxStackTest, DeletingShowsThePreviousPictureAndTheLastDeletionBlanksTheSlot) {
  const uint32_t capacity = XmsFreeKb();
  SetUpRxStack();
  for (int p = 70; p < 73; ++p) receive(p);
  BrowseStack(StackStep::Previous);  // the middle one
  // Position (6, 1) is slot 13, so DeleteIcon removes the picture shown there from the stack. The
  // blocks behind it move down: 72 to index 1, the receiving block to 2, and blocks[3] becomes
  // empty.
  DeleteIcon(6, 1);
  EXPECT_EQ(rxStack().pictureCount, 2);
  EXPECT_TRUE(holds(rxStack().blocks[1], 72));
  EXPECT_EQ(rxStack().blocks[3], kNoXmsHandle);
  EXPECT_TRUE(slotShows(70));
  EXPECT_TRUE(counterReads("01/02"));
  // Index 0 has no previous picture, so the next one, 72, moves into its place and is shown.
  DeleteStackPicture();
  EXPECT_TRUE(slotShows(72));
  EXPECT_TRUE(counterReads("01/01"));
  DeleteStackPicture();
  EXPECT_FALSE(rxStackHoldsPictures());
  EXPECT_TRUE(testing::allGrey(364, 104, 414, 144));
  EXPECT_EQ(XmsFreeKb(), capacity - kPictureBlockKb);  // only the receiving block is left

  receive(73);  // and reception goes on into it
  EXPECT_TRUE(slotShows(73));
  EXPECT_TRUE(counterReads("01/01"));
}

TEST_P(RxStackTest, TheShownPictureCopiesIntoAWindow) {
  IconToWindow(6, 1, true, kTxWindowX);  // nothing while the stack is off
  SetUpRxStack();
  receive(80);
  receive(81);
  BrowseStack(StackStep::Oldest);
  IconToWindow(6, 1, true, kRxWindowX);
  // A window is 319 pixels wide and a picture row 320, so the last column is left out.
  for (int r = 0; r < 256; ++r)
    ASSERT_EQ(testing::screenBytes(pictureScreenRow(r), kRxWindowX, 319), testing::pictureRow(80, r, 319)) << r;
}

TEST_P(RxStackTest, ADisabledViewLeavesSlotThirteenAloneUntilEnabled) {
  SetUpRxStack();
  FillRect(364, 104, 414, 144, 0, 0, 0);
  DisableStackView();
  receive(90);
  EXPECT_FALSE(slotShows(90));
  EnableStackView();
  EXPECT_TRUE(slotShows(90));
  EXPECT_TRUE(counterReads("01/01"));
}

TEST_P(RxStackTest, FreeingAtExitReleasesEveryBlock) {
  const uint32_t capacity = XmsFreeKb();
  SetUpRxStack();
  for (int p = 0; p < 5; ++p) receive(100 + p);
  FreeRxStackBlocks();
  EXPECT_EQ(XmsFreeKb(), capacity);
  EXPECT_FALSE(rxStackSetUp());
  receive(105);  // rows are no longer stored
  EXPECT_EQ(XmsFreeKb(), capacity);
}

INSTANTIATE_TEST_SUITE_P(Formats, RxStackTest, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quelm
