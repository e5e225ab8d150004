#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "key_wait_spy.h"
#include "platform/dos_file.h"
#include "store/icon_file.h"
#include "store/icon_slots.h"
#include "store/icon_transfer.h"
#include "store_fixture.h"

namespace quelm {
namespace {

using testing::Bytes;
using testing::KeyWaitSpy;
using testing::paintWindow;
using testing::screenBytes;
using testing::slice;

class IconSlots : public testing::StoreTest {};

std::size_t thumbRow(int i) { return kIconThumbnailOffset + std::size_t(i) * 51 * testing::bpp(); }
std::size_t pictureRow(int r) { return iconPictureOffset(testing::bpp()) + std::size_t(r) * 319 * testing::bpp(); }
std::size_t thumbBytes() { return 51 * std::size_t(testing::bpp()); }
std::size_t rowBytes() { return 319 * std::size_t(testing::bpp()); }

std::vector<Bytes> slotPixels(int column, int row) {
  std::vector<Bytes> rows;
  for (int i = 0; i < kIconThumbHeight; ++i) rows.push_back(screenBytes(slotY(row) + i, slotX(column), 51));
  return rows;
}

std::vector<std::string> filesHere() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  return names;
}

TEST_P(IconSlots, AStoredWindowHasTheIconLayoutAndCopiesBackPixelForPixel) {
  paintWindow(1, kTxWindowX);
  KeyWaitSpy spy;
  WindowToIcon(2, 1, kTxWindowX);  // slot 9
  EXPECT_EQ(spy.waits(), 0);

  const std::string file = testing::readBytes("ICON_09.IMG");
  const int b = testing::bpp();
  const std::size_t expectedSize = b == 2 ? 167514 : b == 3 ? 251269 : 335024;
  ASSERT_EQ(file.size(), expectedSize);
  EXPECT_EQ(slice(file, 0, 4), (Bytes{uint8_t(displayInfo().vesaMode), 1, uint8_t(b), 0}));
  for (int r = 0; r < 256; ++r)
    ASSERT_EQ(slice(file, pictureRow(r), rowBytes()), screenBytes(pictureScreenRow(r), kTxWindowX, 319)) << r;
  const auto slot = slotPixels(2, 1);
  for (int i = 0; i < 41; ++i) {
    const Bytes sampled = testing::thumbnailOf(screenBytes(pictureScreenRow(i * 256 / 41), kTxWindowX, 319));
    ASSERT_EQ(slice(file, thumbRow(i), thumbBytes()), sampled) << i;
    ASSERT_EQ(slot[i], sampled) << i;
  }

  BlankIconSlot(2, 1);
  EXPECT_EQ(LoadIconThumbnail(2, 1), 0);
  EXPECT_EQ(slotPixels(2, 1), slot);
  IconToWindow(2, 1, true, kRxWindowX);
  for (int r = 0; r < 256; ++r)
    ASSERT_EQ(screenBytes(pictureScreenRow(r), kRxWindowX, 319), screenBytes(pictureScreenRow(r), kTxWindowX, 319)) << r;
  EXPECT_EQ(spy.waits(), 0);
}

TEST_P(IconSlots, ThumbnailColumnsZeroOneTwoAndFiftyComeFromColumnsBSixTwelveAndThreeHundredTwelve) {
  paintWindow(3, kTxWindowX);
  WindowToIcon(0, 0, kTxWindowX);
  const std::string file = testing::readBytes("ICON_00.IMG");
  const int b = testing::bpp();
  const Bytes row0 = screenBytes(kWindowTop, kTxWindowX, 319);
  const std::pair<int, int> columns[] = {{0, b}, {1, 6}, {2, 12}, {50, 312}};
  for (auto [j, m] : columns)
    EXPECT_EQ(slice(file, thumbRow(0) + std::size_t(j) * b, b), Bytes(row0.begin() + m * b, row0.begin() + (m + 1) * b))
        << "thumbnail column " << j;
}

TEST_P(IconSlots, CopyingToTheTxWindowNamesTheIconInItsCaption) {
  paintWindow(4, kRxWindowX);
  WindowToIcon(4, 0, kRxWindowX);
  FillRect(135, 157, 254, 175, 0, 0, 0);
  IconToWindow(4, 0, true, kTxWindowX);
  const auto caption = [] {
    Bytes rows;
    for (int y = 160; y < 174; ++y) {
      const Bytes row = screenBytes(y, 140, 108);
      rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
  };
  const Bytes drawn = caption();
  FillRect(135, 157, 254, 175, 0, 0, 0);
  textCursor() = {140, 160};
  DrawText("ICON_04.IMG ", kMediumFont, 0);
  EXPECT_EQ(drawn, caption());
  EXPECT_NE(drawn, Bytes(drawn.size(), 0));
}

// A damaged icon file is refused with its message and the window keeps what was copied.
TEST_P(IconSlots, DamagedFilesAreRefusedWithTheirMessages) {
  paintWindow(5, kTxWindowX);
  WindowToIcon(0, 0, kTxWindowX);
  const std::string good = testing::readBytes("ICON_00.IMG");
  struct Case {
    const char* name;
    long long size;  // -1: no file
    int thumbnailResult;
    const char* thumbnailMessage;
    const char* copyMessage;
    int rowsCopied;
    const char* saveOutMessage;
  };
  const Case cases[] = {
      {"missing", -1, -1, nullptr, "File could not opened(1)", 0, "File could not opened(2)"},
      {"header cut", 3, -1, nullptr, "Error while reading the file(3)", 0, "Error while reading the file(5)"},
      {"thumbnail cut", static_cast<long long>(thumbRow(20)) + 5, -1, "Error while reading the file(1)",
       "Error while reading the file(4)", 0, nullptr},
      {"picture cut", static_cast<long long>(pictureRow(100)) + 7, 0, nullptr, "Error while reading the file(4)", 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("ICON_00.IMG");
    if (c.size >= 0) testing::writeBytes("ICON_00.IMG", good.substr(0, std::size_t(c.size)));
    paintWindow(6, kRxWindowX);
    {
      KeyWaitSpy spy;
      EXPECT_EQ(LoadIconThumbnail(0, 0), c.thumbnailResult);
      if (c.thumbnailMessage) {
        EXPECT_TRUE(spy.onlyError(c.thumbnailMessage));
      } else {
        EXPECT_EQ(spy.waits(), 0);
      }
    }
    {
      KeyWaitSpy spy;
      IconToWindow(0, 0, true, kRxWindowX);
      EXPECT_TRUE(spy.onlyError(c.copyMessage));
    }
    for (int r : {0, 99, 100, 255}) {
      const int source = r < c.rowsCopied ? kTxWindowX : -1;
      const Bytes expected = source == kTxWindowX ? screenBytes(pictureScreenRow(r), kTxWindowX, 319) : testing::pictureRow(6, r, 319);
      EXPECT_EQ(screenBytes(pictureScreenRow(r), kRxWindowX, 319), expected) << "row " << r;
    }
    {
      KeyWaitSpy spy;
      const bool opened = beginIconSaveOut(0, 0) != nullptr;
      endIconSaveOut();
      EXPECT_EQ(opened, c.saveOutMessage == nullptr);
      if (c.saveOutMessage) {
        EXPECT_TRUE(spy.onlyError(c.saveOutMessage));
      }
    }
  }
}

TEST_P(IconSlots, SlotThirteenIsNeverWritten) {
  paintWindow(7, kTxWindowX);
  {
    KeyWaitSpy spy;
    WindowToIcon(6, 1, kTxWindowX);
    EXPECT_TRUE(spy.onlyError("Write to 'RX-STACK' icon is not allowed(1)", 65, 56));
  }
  {
    KeyWaitSpy spy;
    LoadIconFromPictureFile(6, 1);
    EXPECT_TRUE(spy.onlyError("Write to 'RX-STACK' icon is not allowed(2)", 65, 56));
  }
  EXPECT_TRUE(filesHere().empty());
}

// The disk fills (or the folder is read-only) at each stage of storing a window: the message
// names the stage, and whatever icon was there stays, file and thumbnail, with no file left over.
TEST_P(IconSlots, AStoreThatFailsKeepsTheOldIconAndLeavesNoPartialFile) {
  const int b = testing::bpp();
  struct Case {
    long long budget;
    const char* message;
  };
  const Case cases[] = {
      {0, "Could not create data file(1)"},
      {2, "File write error(1)"},
      {4 + 10 * 51 * b, "File write error(2)"},
      {4 + 41 * 51 * b + 100 * 319 * b, "File write error(3)"},
  };
  for (const Case& c : cases) {
    for (bool hadIcon : {true, false}) {
      SCOPED_TRACE(std::string(c.message) + (hadIcon ? " over an icon" : " into an empty slot"));
      std::filesystem::remove("ICON_03.IMG");
      BlankIconSlot(3, 0);
      if (hadIcon) {
        paintWindow(8, kTxWindowX);
        WindowToIcon(3, 0, kTxWindowX);
      }
      const std::string before = testing::readBytes("ICON_03.IMG");
      const auto slotBefore = slotPixels(3, 0);

      paintWindow(9, kTxWindowX);
      platform::failWritesAfter(c.budget);
      KeyWaitSpy spy;
      WindowToIcon(3, 0, kTxWindowX);
      platform::failWritesAfter(-1);

      EXPECT_TRUE(spy.onlyError(c.message));
      EXPECT_EQ(filesHere(), hadIcon ? std::vector<std::string>{"ICON_03.IMG"} : std::vector<std::string>{});
      EXPECT_EQ(testing::readBytes("ICON_03.IMG"), before);
      EXPECT_EQ(slotPixels(3, 0), slotBefore);
      if (!hadIcon) {
        EXPECT_TRUE(testing::allGrey(slotX(3), slotY(0), slotX(3) + 50, slotY(0) + 40));
      }
    }
  }
}

TEST_P(IconSlots, DeletingRemovesTheFileAndGreysTheSlotOrSaysItCouldNot) {
  paintWindow(10, kTxWindowX);
  WindowToIcon(5, 1, kTxWindowX);
  {
    KeyWaitSpy spy;
    DeleteIcon(5, 1);
    EXPECT_EQ(spy.waits(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists("ICON_12.IMG"));
  EXPECT_TRUE(testing::allGrey(slotX(5), slotY(1), slotX(5) + 50, slotY(1) + 40));
  KeyWaitSpy spy;
  DeleteIcon(5, 1);
  const std::string lines = std::string("        DISK - ERROR       ") + '\0' + " File could not be deleted " + '\0' +
                            "Press any key to continue.." + '\0';
  ASSERT_EQ(spy.waits(), 1);
  EXPECT_TRUE(spy.showed(0, lines, 100, 56, 3));
}

INSTANTIATE_TEST_SUITE_P(Formats, IconSlots, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& test) { return std::string(test.param.name); });

// An icon can be read only in the screen format it was written in.
TEST(IconFormat, A24BitIconIsRefusedUnderOtherScreenFormats) {
  testing::InTempDir dir;
  ASSERT_TRUE(testing::openTestDisplay(0x112, 24));
  testing::openTestXms(16384);
  paintWindow(11, kTxWindowX);
  WindowToIcon(1, 0, kTxWindowX);
  ASSERT_EQ(std::filesystem::file_size("ICON_01.IMG"), 251269u);

  for (auto [mode, bits] : {std::pair{0x111, 16}, std::pair{0x112, 32}}) {
    SCOPED_TRACE(bits);
    ASSERT_TRUE(testing::openTestDisplay(uint16_t(mode), bits));
    testing::openTestXms(16384);
    paintWindow(12, kTxWindowX);
    const Bytes row0 = screenBytes(kWindowTop, kTxWindowX, 319);
    EXPECT_EQ(LoadIconThumbnail(1, 0), -1);
    {
      KeyWaitSpy spy;
      IconToWindow(1, 0, true, kTxWindowX);
      EXPECT_TRUE(spy.onlyError("Bad image format or bad VESA-mode(1)"));
    }
    EXPECT_EQ(screenBytes(kWindowTop, kTxWindowX, 319), row0);
    KeyWaitSpy spy;
    EXPECT_EQ(beginIconSaveOut(1, 0), nullptr);
    EXPECT_TRUE(spy.onlyError("Bad image format or bad VESA-mode(2)"));
  }
}

}  // namespace
}  // namespace quelm
