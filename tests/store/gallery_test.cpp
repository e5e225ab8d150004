#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/station_state.h"
#include "core/xms.h"
#include "gfx/draw.h"
#include "gfx/screen_geometry.h"
#include "key_wait_spy.h"
#include "station/main_screen.h"
#include "station_fixture.h"
#include "store/gallery.h"
#include "store/icon_commands.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/rx_stack.h"
#include "store_fixture.h"

namespace quelm {
namespace {

using testing::Bytes;
using testing::KeyWaitSpy;
using testing::paintWindow;
using testing::screenBytes;

constexpr uint32_t kOrange = 0xFF5000, kErased = 0x808080;

// The station's main screen with its gallery, driven through the main key loop.
class Gallery : public testing::StationTest {
 protected:
  // Puts the cursor on a slot with the gallery's own keys.
  void moveTo(int column, int row) {
    GalleryKey(row == 0 ? 0x48 : 0x50);
    GalleryKey(0x47);
    for (int c = 0; c < column; ++c) GalleryKey(0x4D);
  }
  void keys(std::initializer_list<const char*> names) {
    press(names);
    runKeys();
  }
  // The inner cursor outline's top-left corner of a slot.
  uint32_t cursorPixel(int column, int row) { return pixel(column * 59 + 8, row * 46 + 56); }
  std::vector<Bytes> slot(int column, int row) {
    std::vector<Bytes> rows;
    for (int i = 0; i < kIconThumbHeight; ++i) rows.push_back(screenBytes(slotY(row) + i, slotX(column), 51));
    return rows;
  }
  std::vector<Bytes> window(int windowX) {
    std::vector<Bytes> rows;
    for (int r = 0; r < kWindowHeight; ++r) rows.push_back(screenBytes(pictureScreenRow(r), windowX, kWindowWidth));
    return rows;
  }
  // An icon of picture `seed` in a slot (the TX window keeps the picture).
  void storeIcon(int column, int row, int seed) {
    paintWindow(seed, kTxWindowX);
    WindowToIcon(column, row, kTxWindowX);
  }
  void receive(int seed) {
    for (int r = 0; r < 256; ++r) StoreRxRow(testing::pictureRow(seed, r).data(), r);
    StoreRxRow(nullptr, -1);
  }
};

std::string lines(std::initializer_list<const char*> texts, std::size_t stride) {
  std::string s;
  for (const char* t : texts) {
    std::string line(t);
    line.resize(stride, '\0');
    s += line;
  }
  return s;
}

const std::string kSelectionLines = lines({"           SELECTION WINDOW              ",
                                           " Ctrl-Ret: icon->tx   Ctrl-R: icon->rx   ",
                                           " Ctrl-T: icon/2->tx   Ctrl-Z: icon/2->rx ",
                                           " Ctrl-W: tx->icon     Ctrl-K: rx->icon   ",
                                           " Ctrl-L: load icon    Ctrl-V: save icon  ",
                                           " Ctrl-D: delete icon      ESC: exit      ",
                                           "-",
                                           "           ESC: end of session.."},
                                          42);
const std::string kDeleteQuestion = lines({" Delete icon ? ", "  Yes     No   "}, 16);
const std::string kRefusal = lines({"       ERROR WINDOW       ", "   This function is not   ", " allowed during receiving.", "-",
                                    "Press any key to continue."},
                                   27);

TEST_F(Gallery, CursorKeysMoveAlongTheRowsAndWrapAround) {
  struct Case {
    int column, row;
    const char* key;
    int toColumn, toRow;
  };
  const Case cases[] = {
      {0, 0, "Left", 6, 0}, {0, 1, "Left", 6, 1}, {6, 0, "Right", 0, 0}, {3, 0, "Right", 4, 0},
      {3, 1, "Left", 2, 1}, {4, 1, "Home", 0, 1}, {2, 0, "End", 6, 0},    {4, 1, "Up", 4, 0},
      {4, 0, "Down", 4, 1}, {4, 1, "Down", 4, 1}, {5, 0, "Up", 5, 0},     {2, 1, "Pad5", 2, 1},
      {2, 1, "PgDn", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from column " + std::to_string(c.column) + " row " + std::to_string(c.row));
    moveTo(c.column, c.row);
    keys({c.key});
    EXPECT_EQ(galleryCursor().column, c.toColumn);
    EXPECT_EQ(galleryCursor().row, c.toRow);
    EXPECT_EQ(cursorPixel(c.toColumn, c.toRow), kOrange);
    if (c.toColumn != c.column || c.toRow != c.row) {
      EXPECT_EQ(cursorPixel(c.column, c.row), kErased);
    }
  }
}

TEST_F(Gallery, SlotsShowTheirIconFilesAndTheCursorStaysOnceTheStackIsSetUp) {
  storeIcon(3, 1, 5);
  const auto thumbnail = slot(3, 1);
  std::filesystem::copy_file("ICON_10.IMG", "ICON_13.IMG");
  std::filesystem::copy_file("ICON_10.IMG", "ICON_02.IMG");
  testing::writeBytes("ICON_02.IMG", "\x11\x01\x02\x00");  // a 16-bit icon on this 32-bit screen
  moveTo(4, 0);
  ClearScreen(128);
  DrawGallery();
  EXPECT_EQ(slot(3, 1), thumbnail);
  EXPECT_TRUE(testing::allGrey(slotX(2), slotY(0), slotX(2) + 50, slotY(0) + 40));
  // With the stack set up, slot 13 is the stack's, whatever ICON_13.IMG holds.
  EXPECT_TRUE(testing::allGrey(slotX(6), slotY(1), slotX(6) + 50, slotY(1) + 40));
  EXPECT_EQ(cursorPixel(4, 0), kOrange);
  EXPECT_TRUE(testing::allGrey(427, 59, 632, 143));

  // Without extended memory there is no stack: slot 13 shows its file, and the cursor goes
  // back to slot 0 while the stack cannot be set up.
  FreeRxStackBlocks();
  testing::openTestXms(0);
  DrawGallery();
  EXPECT_EQ(slot(6, 1), thumbnail);
  EXPECT_EQ(galleryCursor().column, 0);
  EXPECT_EQ(cursorPixel(0, 0), kOrange);
}

TEST_F(Gallery, ARedrawShowsTheStacksPictureInSlotThirteen) {
  receive(1);
  receive(2);
  const auto shown = slot(6, 1);
  EXPECT_FALSE(testing::allGrey(slotX(6), slotY(1), slotX(6) + 49, slotY(1) + 40));
  drawMainScreen(1);
  EXPECT_EQ(slot(6, 1), shown);
}

TEST_F(Gallery, CommandKeysCopyAndStoreThroughTheMainLoop) {
  paintWindow(1, kTxWindowX);
  paintWindow(2, kRxWindowX);
  const auto tx = window(kTxWindowX), rx = window(kRxWindowX);
  keys({"Right", "Ctrl-W", "Right", "Ctrl-K"});  // slot 1 from the TX window, slot 2 from the RX window
  EXPECT_EQ(std::filesystem::file_size("ICON_01.IMG"), iconFileBytes(4));
  EXPECT_EQ(std::filesystem::file_size("ICON_02.IMG"), iconFileBytes(4));
  keys({"Ctrl-Return"});
  EXPECT_EQ(window(kTxWindowX), rx);
  keys({"Left", "Ctrl-R"});
  EXPECT_EQ(window(kRxWindowX), tx);

  // The half-size copies open the shift window on their target.
  for (const char* key : {"Ctrl-T", "Ctrl-Z"}) {
    SCOPED_TRACE(key);
    const int wx = std::string(key) == "Ctrl-T" ? kTxWindowX : kRxWindowX;
    KeyWaitSpy spy({"Esc"});
    keys({key});
    ASSERT_EQ(spy.waits(), 1);
    EXPECT_EQ(spy.pixelAt(0, wx + 80, 300), kOrange);
  }
}

TEST_F(Gallery, LoadAndSaveKeysReachTheIconTransfers) {
  {
    KeyWaitSpy spy;
    keys({"End", "Down", "Ctrl-L"});
    EXPECT_TRUE(spy.onlyError("Write to 'RX-STACK' icon is not allowed(2)", 65, 56));
  }
  {
    KeyWaitSpy spy;
    keys({"Up", "Ctrl-V"});
    EXPECT_TRUE(spy.onlyError("File could not opened(2)"));
  }
}

TEST_F(Gallery, CopiesIntoTheRxWindowAreRefusedWhileReceiving) {
  storeIcon(0, 0, 4);
  paintWindow(5, kRxWindowX);
  const auto rx = window(kRxWindowX);
  station().stationState = kStateReceiving;
  struct Case {
    std::vector<std::string> answers;
    std::initializer_list<const char*> keys;
    int refusalAt;  // the wait that shows the refusal window
  };
  const Case cases[] = {
      {{}, {"Ctrl-R"}, 0},
      {{}, {"Ctrl-Z"}, 0},
      {{"Right", "Return"}, {"Return"}, 2},          // icon->rx in the selection window
      {{"Right", "Down", "Return"}, {"Return"}, 3},  // icon/2->rx
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.keys.begin() + std::to_string(c.refusalAt));
    KeyWaitSpy spy(c.answers);
    keys(c.keys);
    ASSERT_EQ(spy.waits(), c.refusalAt + 1);
    EXPECT_TRUE(spy.showed(c.refusalAt, kRefusal, 65, 220, 5));
    EXPECT_EQ(window(kRxWindowX), rx);
  }
  // Copies out of the RX window and into the TX window go on.
  keys({"Right", "Ctrl-K", "Left", "Ctrl-Return"});
  EXPECT_TRUE(std::filesystem::exists("ICON_01.IMG"));
  EXPECT_NE(window(kTxWindowX), rx);
  keys({"Right", "Ctrl-Return"});
  EXPECT_EQ(window(kTxWindowX), rx);
}

TEST_F(Gallery, TheSelectionWindowRunsTheChosenCellAndItsDeleteDoesNotAsk) {
  struct Case {
    std::vector<std::string> answers;
    bool deleted;
  };
  const Case cases[] = {
      {{"Esc"}, false},
      {{"Down", "Down", "Down", "Down", "Right", "Return"}, false},  // "ESC: exit"
      {{"Down", "Down", "Down", "Down", "Return"}, true},            // "Ctrl-D: delete icon"
  };
  moveTo(2, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.size());
    storeIcon(2, 1, 6);
    KeyWaitSpy spy(c.answers);
    keys({"Return"});
    EXPECT_TRUE(spy.showedChoice(0, kSelectionLines, 50, 54, 8, 2, 5));
    EXPECT_EQ(spy.waits(), int(c.answers.size()));
    EXPECT_EQ(std::filesystem::exists("ICON_09.IMG"), !c.deleted);
    EXPECT_EQ(testing::allGrey(slotX(2), slotY(1), slotX(2) + 50, slotY(1) + 40), c.deleted);
  }
}

TEST_F(Gallery, CtrlDAsksBesideTheSlotFirst) {
  struct Case {
    int column, row, x;
  };
  const Case cases[] = {{0, 0, 4}, {1, 0, 33}, {4, 1, 210}, {5, 0, 295}, {6, 0, 295}, {5, 1, 295}};
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + " row " + std::to_string(c.row));
    moveTo(c.column, c.row);
    const std::string file = iconFilePath(slotNumber(c.column, c.row));
    for (const char* answer : {"Esc", "Right", "Return"}) {
      storeIcon(c.column, c.row, 7);
      KeyWaitSpy spy(std::string(answer) == "Right" ? std::vector<std::string>{"Right", "Return"}
                                                    : std::vector<std::string>{answer});
      keys({"Ctrl-D"});
      EXPECT_TRUE(spy.showedChoice(0, kDeleteQuestion, c.x, c.row * 46 + 57, 2, 2, 1)) << answer;
      EXPECT_EQ(std::filesystem::exists(file), std::string(answer) != "Return") << answer;
    }
  }
}

TEST_F(Gallery, OnSlotThirteenTheStackIsBrowsedAndDeletedWithoutAQuestion) {
  for (int seed = 1; seed <= 3; ++seed) receive(seed);
  ASSERT_EQ(rxStack().shownIndex, 2);
  moveTo(5, 1);
  keys({"+", "PgUp"});  // not on slot 13: nothing
  EXPECT_EQ(rxStack().shownIndex, 2);
  keys({"Right"});
  struct Step {
    const char* key;
    int shown;
  };
  for (const Step& s : {Step{"+", 0}, Step{"+", 1}, Step{"-", 0}, Step{"-", 2}, Step{"PgUp", 0}, Step{"PgDn", 2}}) {
    keys({s.key});
    EXPECT_EQ(rxStack().shownIndex, s.shown) << s.key;
  }
  KeyWaitSpy spy;
  keys({"Ctrl-D"});
  EXPECT_EQ(spy.waits(), 0);
  EXPECT_EQ(rxStack().pictureCount, 2);
}

}  // namespace
}  // namespace quelm
