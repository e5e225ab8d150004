// The stack of the last twenty received pictures, in extended memory: every received row is
// stored into a receiving picture block, and a picture of more than 200 rows joins the stack
// when it ends. The shown picture's thumbnail and its number fill gallery slot 13.
#pragma once

#include <array>
#include <cstdint>

#include "core/xms.h"

namespace quelm {

inline constexpr int kStackMaxPictures = 20;
inline constexpr int kStackEntries = 100;
inline constexpr uint8_t kStackOff = 255;     // pictureCount of a stack not set up
inline constexpr uint32_t kStackMinFreeKb = 1000;  // a block is taken only with this much free

struct RxStack {
  uint8_t pictureCount = kStackOff;  // completed pictures, 0-20
  uint8_t shownIndex = 255;          // picture shown in slot 13, 0 = oldest
  uint16_t lastRow = 0xFFFF;         // row most recently stored into the receiving block
  // 0 to pictureCount - 1: the completed pictures, oldest first; pictureCount: the receiving
  // block; every other entry -1.
  std::array<XmsHandle, kStackEntries> blocks = filledWithNoHandle();
  bool viewEnabled = true;  // StackViewEnabled: slot 13 shows the stack

  static constexpr std::array<XmsHandle, kStackEntries> filledWithNoHandle() {
    std::array<XmsHandle, kStackEntries> b{};
    b.fill(kNoXmsHandle);
    return b;
  }
};

const RxStack& rxStack();
bool rxStackSetUp();
bool rxStackHoldsPictures();
// The block of the shown picture; -1 while the stack holds none.
XmsHandle shownStackBlock();

// Takes the first receiving block when at least 1000 KB are free; otherwise the stack stays
// off and a later call tries again. Does nothing while the stack is set up.
void SetUpRxStack();
// The picture being received is not kept: the next picture's rows are written over it.
void ForgetRxPicture();
// One received row (320 pixels in screen format) with its number 0-255, or row -1 when the
// picture has ended. Called by the receive poll for every drawn row.
void StoreRxRow(const uint8_t* line, int row);
// Draws the block's thumbnail and the "%02d/%02d" counter in slot 13.
void ShowStackPicture(XmsHandle handle);
// The whole picture of a block into the TX (0) or RX (321) window.
void StackToWindow(XmsHandle handle, int windowX);

enum class StackStep : uint8_t { Next, Previous, Newest, Oldest };
// Shows another picture; after the newest comes the oldest and before the oldest the newest.
void BrowseStack(StackStep step);
// Frees the shown picture; slot 13 shows its predecessor, or turns grey when none is left.
void DeleteStackPicture();
void EnableStackView();
void DisableStackView();

// Frees every block the stack holds and turns it off (the exit path).
void FreeRxStackBlocks();

// Forgets the stack as if it had never been set up; its blocks are not freed (tests reset
// extended memory themselves).
void resetRxStack();

}  // namespace quelm
