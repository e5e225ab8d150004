/*
 * Keeps received pictures in XMS blocks and shows one of them in slot 13. StoreRxRow fills the
 * receiving block row by row together with its thumbnail, and the end mark, row -1, makes
 * pushPicture turn that block into the newest picture. Browsing and deleting move shownIndex and
 * redraw the slot through ShowStackPicture. SetUpRxStack has to succeed before rows are stored;
 * until then they are dropped.
 */
#include "store/rx_stack.h"

#include <cstdio>

#include "gfx/display_info.h"
#include "gfx/picture_block.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "store/icon_file.h"
#include "store/icon_thumbnail.h"

namespace quelm {

namespace {

// While the stack is set up, blocks 0 to pictureCount - 1 hold the finished pictures, oldest
// first, and blocks[pictureCount] is the one being received.
RxStack stack;

constexpr int kStackColumn = kStackSlot % kSlotColumns;
constexpr int kStackRow = kStackSlot / kSlotColumns;

int bytesPerPixel() { return displayInfo().bytesPerPixel; }

// Moves the finished picture onto the stack and gives the next reception a block.
void pushPicture() {
  RxStack& s = stack;
  const int n = s.pictureCount;
  XmsHandle fresh = kNoXmsHandle;
  // The limit on n makes n + 1, the new receiving index, at most kStackMaxPictures.
  if (XmsFreeKb() >= kStackMinFreeKb && n < kStackMaxPictures) fresh = XmsAlloc(kPictureBlockKb);
  if (fresh != kNoXmsHandle) {
    // A viewer on the newest picture moves on to the new one; a viewer on an older picture stays
    // there.
    if (s.shownIndex == n - 1) s.shownIndex = static_cast<uint8_t>(n);
    s.pictureCount = static_cast<uint8_t>(n + 1);
    s.blocks[n + 1] = fresh;
  } else if (n > 0) {
    // With no new block to be had, the oldest picture is dropped and its block, cleared, becomes
    // the receiving one. If there is no picture yet either, nothing is kept and the next reception
    // writes over the same block.
    const XmsHandle oldest = s.blocks[0];
    ClearPictureBlock(oldest);
    for (int i = 0; i < n; ++i) s.blocks[i] = s.blocks[i + 1];
    s.blocks[n] = oldest;
    // Keeps the same picture shown after the shift: of 5 pictures, index 2 becomes 1. Index n - 1
    // now names the new picture, and index 0 the next oldest.
    if (s.shownIndex != n - 1 && s.shownIndex != 0) --s.shownIndex;
  }
  if (s.pictureCount == 1) s.shownIndex = 0;
  ShowStackPicture(shownStackBlock());
  // A second end mark now finds no picture to push.
  s.lastRow = 0;
}

}  // namespace

const RxStack& rxStack() { return stack; }

bool rxStackSetUp() { return stack.pictureCount != kStackOff; }

bool rxStackHoldsPictures() { return rxStackSetUp() && stack.pictureCount > 0; }

XmsHandle shownStackBlock() { return rxStackHoldsPictures() ? stack.blocks[stack.shownIndex] : kNoXmsHandle; }

void SetUpRxStack() {
  if (rxStackSetUp()) return;
  // The view switch is carried over, since clearing the record would lose it.
  const bool viewEnabled = stack.viewEnabled;
  stack = RxStack{};
  stack.viewEnabled = viewEnabled;
  if (XmsFreeKb() < kStackMinFreeKb) return;
  const XmsHandle block = XmsAlloc(kPictureBlockKb);
  if (block == kNoXmsHandle) return;
  stack.blocks[0] = block;
  stack.pictureCount = 0;
  stack.shownIndex = 0;
  stack.lastRow = 0;
  ClearPictureBlock(block);
}

// With lastRow at 0 the next end mark pushes nothing, and the receiving block is simply written
// over.
void ForgetRxPicture() { stack.lastRow = 0; }

void StoreRxRow(const uint8_t* line, int row) {
  if (!rxStackSetUp()) return;
  if (row >= 0 && row < kPictureRows) {
    const int b = bytesPerPixel();
    const XmsHandle receiving = stack.blocks[stack.pictureCount];
    XmsStore(receiving, pictureRowOffset(row, b), line, pictureRowBytes(b));
    if (const int k = ThumbRowTable[row]; k != 0) {
      uint8_t thumbnail[kIconThumbWidth * 4];
      GatherThumbnailColumns(line, thumbnail, b);
      XmsStore(receiving, thumbnailRowOffset(k - 1, b), thumbnail, thumbnailRowBytes(b));
    }
    // Holds the last row stored, not a count. An end mark after row 200 keeps nothing, one after
    // row 201 pushes the picture.
    stack.lastRow = static_cast<uint16_t>(row);
  } else if (row == -1 && stack.lastRow > 200) {
    pushPicture();
  }
}

void ShowStackPicture(XmsHandle handle) {
  if (handle == kNoXmsHandle || !stack.viewEnabled || !rxStackHoldsPictures()) return;
  const int b = bytesPerPixel();
  const int x = slotX(kStackColumn), y = slotY(kStackRow);
  for (int i = 0; i < kThumbnailHeight; ++i) {
    if (XmsFetch(RowBuffer().data(), handle, thumbnailRowOffset(i, b), thumbnailRowBytes(b)) != 0) return;
    WriteRow(y + i, x, kThumbnailWidth);
  }
  char counter[8];
  // The counter comes from shownIndex, not from the handle, so callers pass shownStackBlock() to
  // make both agree. Index 0 of 3 pictures reads 01/03.
  std::snprintf(counter, sizeof counter, "%02d/%02d", stack.shownIndex + 1, stack.pictureCount);
  // The text position is shared, so the caller's is put back after the counter is drawn.
  const TextCursor callers = textCursor();
  textCursor() = {x, y};
  DrawText(counter, kSmallFont, 4);
  textCursor() = callers;
}

void StackToWindow(XmsHandle handle, int windowX) {
  if (handle == kNoXmsHandle || !rxStackHoldsPictures()) return;
  const int b = bytesPerPixel();
  for (int r = 0; r < kPictureRows; ++r) {
    if (XmsFetch(RowBuffer().data(), handle, pictureRowOffset(r, b), pictureRowBytes(b)) != 0) return;
    WriteRow(pictureScreenRow(r), windowX, kWindowWidth);
  }
}

void BrowseStack(StackStep step) {
  if (!rxStackHoldsPictures()) return;
  const int newest = stack.pictureCount - 1;
  int shown = stack.shownIndex;
  switch (step) {
    // Wraps at both ends: with 3 pictures, Next from index 2 goes to 0 and Previous from 0 goes to
    // 2.
    case StackStep::Next: shown = shown >= newest ? 0 : shown + 1; break;
    case StackStep::Previous: shown = shown == 0 ? newest : shown - 1; break;
    case StackStep::Newest: shown = newest; break;
    case StackStep::Oldest: shown = 0; break;
  }
  // The index moves even while the view is disabled; EnableStackView then draws the picture
  // reached.
  stack.shownIndex = static_cast<uint8_t>(shown);
  ShowStackPicture(shownStackBlock());
}

void DeleteStackPicture() {
  if (!rxStackHoldsPictures()) return;
  RxStack& s = stack;
  const int n = s.pictureCount;
  XmsFree(s.blocks[s.shownIndex]);
  // The shift includes the receiving block at index n, which moves to n - 1. As the count drops
  // too, a reception in progress goes on into the same block.
  for (int i = s.shownIndex; i < n; ++i) s.blocks[i] = s.blocks[i + 1];
  s.blocks[n] = kNoXmsHandle;
  s.pictureCount = static_cast<uint8_t>(n - 1);
  if (s.pictureCount == 0) {
    s.shownIndex = 0;
    if (s.viewEnabled) BlankIconSlot(kStackColumn, kStackRow);
    return;
  }
  // Shows the next older picture, or the new oldest if the oldest was deleted: 03/03 becomes
  // 02/02.
  if (s.shownIndex > 0) --s.shownIndex;
  ShowStackPicture(shownStackBlock());
}

void EnableStackView() {
  stack.viewEnabled = true;
  ShowStackPicture(shownStackBlock());
}

void DisableStackView() { stack.viewEnabled = false; }

void FreeRxStackBlocks() {
  // Covers the receiving block as well as the finished pictures. With the count at kStackOff,
  // StoreRxRow ignores rows until the stack is set up again.
  for (XmsHandle& h : stack.blocks) {
    if (h != kNoXmsHandle) XmsFree(h);
    h = kNoXmsHandle;
  }
  stack.pictureCount = kStackOff;
  stack.shownIndex = 255;
  stack.lastRow = 0xFFFF;
}

// Clears the record without freeing XMS, so blocks still held must go through FreeRxStackBlocks
// first.
void resetRxStack() { stack = RxStack{}; }

}  // namespace quelm
