/*
 * Checks the half-size copy of a picture into part of a window, first the averaging functions
 * alone, then ShiftWindowCopy under scripted keys. KeyWaitSpy feeds one key per wait and records
 * the screen at that moment, so wait n shows the state after n keys. The frame starts 80 columns
 * into the target window at row 246; keys move it or open the help, Return writes 159 by 128
 * pixels there, and Esc ends without a copy. Screen snapshots taken before the call reveal pixels
 * that frame or help left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/saved_areas.h"
#include "gfx/screen_geometry.h"
#include "key_wait_spy.h"
#include "pixels/pixel_format.h"
#include "store/half_size.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/rx_stack.h"
#include "store/shift_window.h"
#include "store_fixture.h"

namespace quelm {
namespace {

using testing::Bytes;
using testing::KeyWaitSpy;
using testing::paintWindow;
using testing::screenBytes;

TEST(HalfSizeMeans, SixteenBitFieldsAndBytesFollowTheirRoundings) {
  struct Words {
    uint16_t a, b, mean;
  };
  // Red and green: half the sum; blue: the sum of the halves.
  const Words rgb565[] = {{0xF800, 0x001F, 0x780F}, {0x0821, 0x0821, 0x0820}, {0xFFFF, 0xFFFF, 0xFFFE},
                          {0x07E0, 0x0000, 0x03E0}, {0x0800, 0x0000, 0x0000}, {0x0001, 0x0001, 0x0000}};
  for (const Words& w : rgb565) EXPECT_EQ(halfMean565(w.a, w.b), w.mean) << std::hex << w.a << " " << w.b;
  const Words rgb555[] = {{0x7C00, 0x001F, 0x3C0F}, {0x0421, 0x0421, 0x0420}, {0x7FFF, 0x7FFF, 0x7FFE},
                          {0x03E0, 0x0000, 0x01E0}, {0x0400, 0x0400, 0x0400}};
  for (const Words& w : rgb555) EXPECT_EQ(halfMean555(w.a, w.b), w.mean) << std::hex << w.a << " " << w.b;

  // Every byte of a pixel, the fourth of a 32-bit pixel too: 255 and 255 give 254, 1 and 1 give 0.
  std::vector<uint8_t> row = {255, 1, 3, 9, 255, 1, 2, 10, 0, 0, 0, 0, 7, 7, 7, 7};
  // The 2 counts resulting pixels: four are read and the means written over the front of the same
  // row, so only its first 8 bytes are compared. The bytes 3 and 2 give 1 + 1 = 2, since each is
  // halved before adding.
  halveRow(row.data(), 2, PixelFormat::Bgrx32);
  EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + 8), (std::vector<uint8_t>{254, 0, 2, 9, 3, 3, 3, 3}));
  row = {255, 1, 3, 255, 1, 2, 100, 50, 0, 1, 51, 0};
  halveRow(row.data(), 2, PixelFormat::Bgr24);
  EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + 6), (std::vector<uint8_t>{254, 0, 2, 50, 50, 0}));
}

class ShiftWindow : public testing::StoreTest {};

// Storing the colour and loading it again gives the value GetPixel returns in the current format,
// with the rounding of a 16-bit pixel included.
uint32_t onScreen(uint8_t r, uint8_t g, uint8_t b) {
  const DisplayInfo& d = displayInfo();
  uint8_t p[4] = {};
  storePixel(formatOf(d.vesaMode, d.bytesPerPixel), p, r, g, b, true);
  return loadPixel(formatOf(d.vesaMode, d.bytesPerPixel), p);
}

uint32_t frameColour() { return onScreen(255, 80, 0); }

// A source row as the copy writes it: 159 pixels, each the mean of two.
Bytes halved(Bytes row) {
  // halveRow overwrites its input, so the row comes in by value. The 159 means use 318 source
  // pixels; the last two of a 320-pixel row play no part.
  const DisplayInfo& d = displayInfo();
  halveRow(row.data(), 159, formatOf(d.vesaMode, d.bytesPerPixel));
  row.resize(159 * std::size_t(testing::bpp()));
  return row;
}

std::vector<Bytes> windowRows() {
  std::vector<Bytes> rows;
  for (int y = 0; y < kScreenHeight; ++y) rows.push_back(screenBytes(y, 0, kScreenWidth));
  return rows;
}

// The help window's six lines, as the window table holds them.
std::string helpLines() {
  const char* lines[] = {" Shift window ", "Cursor up/down", " Cursor <-/-> ", " Page up/down ", "  Home / End  ", " Copy:  Retrun"};
  std::string s;
  for (const char* l : lines) s += std::string(l) + '\0';
  return s;
}

TEST_P(ShiftWindow, HomeThenEndMovesTheLeftEdgeFromTheWindowsFirstColumnBy159AndEscapeCopiesNothing) {
  for (bool toRx : {false, true}) {
    SCOPED_TRACE(toRx ? "RX" : "TX");
    const int wx = toRx ? kRxWindowX : kTxWindowX;
    paintWindow(1, kTxWindowX);
    paintWindow(2, kRxWindowX);
    const auto before = windowRows();
    KeyWaitSpy spy({"Home", "End", "Esc"});
    ShiftWindowCopy(kShiftFromOtherWindow, toRx, nullptr, kNoXmsHandle);
    ASSERT_EQ(spy.waits(), 3);
    EXPECT_TRUE(spy.showed(0, helpLines(), wx + 100, 265, 6));
    EXPECT_EQ(spy.pixelAt(0, wx + 80, 300), frameColour());
    EXPECT_EQ(spy.pixelAt(0, wx + 239, 300), frameColour());
    // Home moves the frame from window columns 80 to 239 to columns 0 to 159, and End to 159 to
    // 318, where 318 is the window's last column.
    EXPECT_EQ(spy.pixelAt(1, wx, 300), frameColour());
    EXPECT_EQ(spy.pixelAt(1, wx + 159, 300), frameColour());
    EXPECT_EQ(spy.pixelAt(2, wx + 159, 300), frameColour());
    EXPECT_EQ(spy.pixelAt(2, wx + 318, 300), frameColour());
    EXPECT_EQ(spy.pixelAt(2, wx + 200, 246), frameColour());
    EXPECT_EQ(spy.pixelAt(2, wx + 200, 374), frameColour());
    EXPECT_TRUE(windowRows() == before);
  }
}

TEST_P(ShiftWindow, PageDownThenReturnFillsRows310To437WithTheHalvedOtherWindow) {
  paintWindow(1, kTxWindowX);
  paintWindow(2, kRxWindowX);
  const auto before = windowRows();
  KeyWaitSpy spy({"PgDn", "Return"});
  ShiftWindowCopy(kShiftFromOtherWindow, false, nullptr, kNoXmsHandle);
  EXPECT_EQ(spy.pixelAt(1, 150, 438), frameColour());  // the frame's bottom line
  const int b = testing::bpp();
  for (int y = 0; y < kScreenHeight; ++y) {
    Bytes expected = before[std::size_t(y)];
    // Page down moves the frame by 64, from row 246 to 310, so the copy ends on the window's last
    // row, 437. That row holds picture row 2 * 127 = 254.
    if (y >= 310 && y <= 437) {
      const Bytes copy = halved(testing::pictureRow(2, 2 * (y - 310)));
      std::copy(copy.begin(), copy.end(), expected.begin() + 80 * b);
    }
    ASSERT_EQ(screenBytes(y, 0, kScreenWidth), expected) << "row " << y;
  }
}

TEST_P(ShiftWindow, MovesCloseTheHelpAndQuestionMarkOrF10OpenItInsideTheFrame) {
  paintWindow(3, kTxWindowX);
  const auto before = windowRows();
  KeyWaitSpy spy({"Up", "?", "Left", "F10", "Esc"});
  ShiftWindowCopy(kShiftFromOtherWindow, false, nullptr, kNoXmsHandle);
  ASSERT_EQ(spy.waits(), 5);
  EXPECT_TRUE(spy.showed(0, helpLines(), 100, 265, 6));
  EXPECT_FALSE(spy.showed(1, helpLines(), 100, 265, 6));
  EXPECT_EQ(spy.pixelAt(1, 150, 244), frameColour());  // moved up by 2
  EXPECT_TRUE(spy.showed(2, helpLines(), 100, 263, 6));
  EXPECT_FALSE(spy.showed(3, helpLines(), 100, 263, 6));
  // Each cursor key moves the frame by 2, and the help opens 20 columns and 19 rows inside it:
  // with the frame at 78 and 244 it stands at 98 and 263.
  EXPECT_TRUE(spy.showed(4, helpLines(), 98, 263, 6));
  EXPECT_TRUE(windowRows() == before);
}

// After End the left edge is on an odd column; Left stops it at the window's first column, so
// the copy never lands on the divider or off the screen.
TEST_P(ShiftWindow, LeftAfterEndStopsAtTheWindowsFirstColumn) {
  paintWindow(4, kTxWindowX);
  FillRect(319, 182, 320, 437, 64, 64, 64);
  std::vector<std::string> keys{"End"};
  // From column 159 in steps of 2, 79 presses reach column 1 and the 80th stops at 0 instead of
  // -1. Wait 81 follows that press, and the 81st must change nothing.
  keys.insert(keys.end(), 81, "Left");
  keys.push_back("Return");
  KeyWaitSpy spy(keys);
  ShiftWindowCopy(kShiftFromOtherWindow, true, nullptr, kNoXmsHandle);
  EXPECT_EQ(spy.pixelAt(81, kRxWindowX, 300), frameColour());
  EXPECT_EQ(GetPixel(320, 300), onScreen(64, 64, 64));
  EXPECT_EQ(screenBytes(246 + 10, kRxWindowX, 159), halved(testing::pictureRow(4, 20)));
}

TEST_P(ShiftWindow, AnIconFileGivesEveryOtherRowAndACutFileEndsTheCopy) {
  paintWindow(5, kRxWindowX);
  WindowToIcon(4, 0, kRxWindowX);
  const std::string good = testing::readBytes("ICON_04.IMG");
  paintWindow(6, kTxWindowX);
  {
    KeyWaitSpy spy({"Return"});
    // With false as the third argument the picture goes through the shift window, hence the one
    // wait; with true it fills the window at full size.
    IconToWindow(4, 0, false, kTxWindowX);
    EXPECT_EQ(spy.waits(), 1);
  }
  for (int i = 0; i < 128; ++i)
    ASSERT_EQ(screenBytes(246 + i, 80, 159), halved(testing::pictureRow(5, 2 * i))) << "row " << i;
  EXPECT_EQ(screenBytes(374, kTxWindowX, 319), testing::pictureRow(6, 374 - 182, 319));

  // Cut after picture row 100: rows 0, 2, ... 98 are copied, then the error shows.
  const std::size_t rowBytes = 319 * std::size_t(testing::bpp());
  // The file keeps 100 whole rows, 0 to 99, and 7 bytes of row 100. Copy row 49 needs picture row
  // 98 and succeeds; copy row 50 needs row 100 and fails. The second Return answers the error
  // message.
  testing::writeBytes("ICON_04.IMG", good.substr(0, iconPictureOffset(testing::bpp()) + 100 * rowBytes + 7));
  paintWindow(6, kTxWindowX);
  KeyWaitSpy spy({"Return", "Return"});
  IconToWindow(4, 0, false, kTxWindowX);
  ASSERT_EQ(spy.waits(), 2);
  EXPECT_TRUE(spy.showedError(1, "Error while reading the file(2)"));
  EXPECT_EQ(screenBytes(246 + 49, 80, 159), halved(testing::pictureRow(5, 98)));
  EXPECT_EQ(screenBytes(246 + 50, kTxWindowX, 319), testing::pictureRow(6, 246 + 50 - 182, 319));
}

// The stack is full enough that the next picture recycles the oldest block, the one shown,
// and that picture ends while the shift window waits: the copy is the picture as it was when
// the window opened.
TEST_P(ShiftWindow, AStackPictureRecycledWhileTheWindowWaitsIsStillCopied) {
  testing::openTestXms(1500);  // the first block, one more, then no room for a third
  SetUpRxStack();
  auto receive = [](int seed) {
    for (int r = 0; r < 256; ++r) StoreRxRow(testing::pictureRow(seed, r).data(), r);
    StoreRxRow(nullptr, -1);
  };
  receive(7);
  ASSERT_EQ(rxStack().pictureCount, 1);
  const XmsHandle shown = shownStackBlock();
  // The callback runs inside the wait, when the window is already open, so picture 8 ends before
  // Return starts the copy. With 1500 KB, two blocks leave 800, too little for a third, so picture
  // 7 has to give up its block.
  KeyWaitSpy spy({"Return"}, [&](int) { receive(8); });
  ShiftWindowCopy(kShiftFromBlock, false, nullptr, shown);
  ASSERT_EQ(rxStack().blocks[1], shown) << "the shown block was not recycled";
  for (int i = 0; i < 128; ++i)
    ASSERT_EQ(screenBytes(246 + i, 80, 159), halved(testing::pictureRow(7, 2 * i))) << "row " << i;
}

TEST_P(ShiftWindow, NothingIsOfferedWhenTheFramesPixelsCannotBeSaved) {
  paintWindow(8, kTxWindowX);
  const auto before = windowRows();
  ASSERT_EQ(SaveOutline(10, 10, 20, 20), 0);  // the one outline is taken
  KeyWaitSpy spy;
  ShiftWindowCopy(kShiftFromOtherWindow, false, nullptr, kNoXmsHandle);
  // The outline is given back before the checks, so the screen is compared without it and later
  // tests find it free.
  RestoreOutline();
  EXPECT_EQ(spy.waits(), 0);
  EXPECT_TRUE(windowRows() == before);
}

INSTANTIATE_TEST_SUITE_P(Formats, ShiftWindow, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quelm
