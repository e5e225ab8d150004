// The save screen, the automatic names and the fast save.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/key_input.h"
#include "core/station_config.h"
#include "file_screen_fixture.h"
#include "files/auto_name.h"
#include "files/file_screens.h"
#include "files/imaging.h"
#include "files/picture_saver.h"
#include "files/save_formats.h"
#include "frame/main_loop.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "key_wait_spy.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"
#include "screen_text.h"
#include "store/icon_slots.h"
#include "temp_dir.h"

namespace quelm {
namespace {

namespace fs = std::filesystem;
using namespace quelm::testing;

class SaveScreen : public FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    for (int y = 0; y < kWindowHeight; ++y)
      for (int x = 0; x < kWindowWidth; ++x)
        PutPixel(kRxWindowX + x, pictureScreenRow(y), static_cast<uint8_t>(x), static_cast<uint8_t>(y), 80);
  }
  // The configured save format and save option.
  void configure(int format, int option) {
    uint16_t& flags = workingConfig().stationFlags;
    flags = static_cast<uint16_t>((flags & 0x07FF) | option << kSaveOptionShift | format << kSaveFormatShift);
    RefreshNextName();
  }
  std::string nameEntry() {
    const FileList& l = fileScreens().saveList;
    return l.entries[static_cast<std::size_t>(l.count - 1)].data();
  }
  bool nameRowShows(const char* text) {
    return showsText(153, 64 + 13 * fileScreens().saveList.barRow, text, kSmallFont, 3);
  }
  bool nextNameShows(const char* text) { return showsText(455, 160, text, kMediumFont, 0); }
};

TEST_F(SaveScreen, AnAutomaticNameIsWrittenAndTheNextNumberOffered) {
  workingConfig().pictureCounter = 7;
  configure(2, 1);
  runSteps({"S", "End"}, {[&] {
             EXPECT_EQ(nameEntry(), "PIC_0007.JPG");
             EXPECT_TRUE(nameRowShows("PIC_0007.JPG"));
             press({"Return"});
           }});
  EXPECT_EQ(ImageInfo((start() / "PIC_0007.JPG").string()).format, kImageFormatJpeg);
  EXPECT_EQ(nameEntry(), "PIC_0008.JPG");
  EXPECT_EQ(workingConfig().pictureCounter, 8);
  EXPECT_TRUE(nextNameShows("PIC_0008.JPG"));
  EXPECT_FALSE(fileScreens().saveScreenOpen);
  EXPECT_EQ(fs::current_path(), start());
}

// Right twice from BMP gives JPG LOW-Q for this save only; the next-name field keeps BMP.
TEST_F(SaveScreen, LeftAndRightChooseAnotherFormatForOneSave) {
  configure(6, 1);
  runSteps({"S", "End", "Right", "Right"}, {[&] {
             EXPECT_TRUE(nameRowShows("JPG LOW-Q   "));  // its last blank lies under the bar
             press({"Return"});
           }});
  fileScreens().currentSaveFormat = 0;
  ASSERT_EQ(SavePictureFile("REFERENCE", nullptr, 1), 1);
  ASSERT_TRUE(fs::exists("PIC_0001.JPG"));
  EXPECT_EQ(readBytes("PIC_0001.JPG"), readBytes("REFERENCE"));  // quality 130
  EXPECT_TRUE(nextNameShows("PIC_0002.BMP"));
  EXPECT_STREQ(nextAutoName().data(), "PIC_0002.BMP");
  runSteps({"S", "End", "Left"}, {[&] {
             EXPECT_TRUE(nameRowShows("CMP HIGH-Q  "));  // one step back from the configured BMP
             press({"Esc"});
           }});
}

TEST_F(SaveScreen, TypedNamesHoldForOneSaveAndLeaveTheCounter) {
  configure(1, 1);
  workingConfig().pictureCounter = 5;
  struct Case {
    std::initializer_list<const char*> keys;
    const char* file;  // null: nothing written
  };
  for (const Case& c : {Case{{"a", "b", "Return"}, "ab.JPG"},
                        Case{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "Return"}, "abcdefgi.JPG"},
                        Case{{"x", "Backspace", "Backspace", "y", "Return"}, "y.JPG"}, Case{{"S", "Return"}, "S.JPG"},
                        Case{{"q", "Esc", "Esc"}, nullptr}, Case{{"w", "Backspace", "Return", "Esc"}, nullptr}}) {
    SCOPED_TRACE(c.file ? c.file : "nothing");
    for (const fs::directory_entry& e : fs::directory_iterator(start()))
      if (e.path().extension() == ".JPG") fs::remove(e.path());
    press({"S", "End"});
    run(c.keys);
    int written = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(start()))
      if (e.path().extension() == ".JPG") ++written;
    EXPECT_EQ(written, c.file ? 1 : 0);
    if (c.file) {
      EXPECT_TRUE(fs::exists(start() / c.file));
    }
    EXPECT_EQ(workingConfig().pictureCounter, 5);
    EXPECT_EQ(nameEntry(), "PIC_0005.JPG");
  }
}

TEST_F(SaveScreen, TheNameWindowShowsTheTypedLettersBeforeTheExtension) {
  configure(7, 1);
  press({"S", "End", "h", "i"});
  bool shown = false;
  KeyWaitSpy spy({"Esc", "Esc"}, [&](int i) {
    if (i == 0)
      shown = showsText(120, 101, " Enter save filename ", kSmallFont, 0) &&
              showsText(135, 121, "hi", kMediumFont, 4) && showsText(207, 121, ".TIF", kMediumFont, 3);
  });
  runKeys();
  EXPECT_TRUE(shown);
  EXPECT_EQ(spy.waits(), 2);
  EXPECT_FALSE(fs::exists(start() / "hi.TIF"));
}

TEST_F(SaveScreen, CtrlDStartsTheNumbersAgainAndTheFieldsFollow) {
  configure(3, 2);
  workingConfig().pictureCounter = 42;
  RefreshNextName();
  EXPECT_TRUE(nextNameShows("PIC_0042.CMP"));
  runSteps({"S", "End", "Ctrl-D"}, {[&] {
             EXPECT_EQ(nameEntry(), "PIC_0001.CMP");
             EXPECT_TRUE(nameRowShows("PIC_0001.CMP"));
             press({"Esc"});
           }});
  EXPECT_TRUE(nextNameShows("PIC_0001.CMP"));
  configure(3, 0);
  EXPECT_TRUE(nextNameShows(" NOSAVE PIC "));
}

// After 9999 the counter goes back to 1, so every name keeps its 12 characters.
TEST_F(SaveScreen, NumbersAfter9999StartAgainAt1) {
  configure(6, 1);
  workingConfig().pictureCounter = 9999;
  RefreshNextName();
  run({"S", "End", "Return"});
  EXPECT_TRUE(fs::exists(start() / "PIC_9999.BMP"));
  EXPECT_EQ(workingConfig().pictureCounter, 1);
  EXPECT_EQ(nameEntry(), "PIC_0001.BMP");
  workingConfig().pictureCounter = 12345;  // from a configuration written elsewhere
  RefreshNextName();
  EXPECT_STREQ(nextAutoName().data(), "PIC_0001.BMP");
}

TEST_F(SaveScreen, AFullDiskWritesNothingAndTheNumberAdvancesAllTheSame) {
  configure(6, 1);
  writeBytes(start() / "PIC_0001.BMP", "an older picture");
  platform::failWritesAfter(100'000);
  press({"S", "End", "Return"});
  KeyWaitSpy spy;
  runKeys();
  platform::failWritesAfter(-1);
  EXPECT_TRUE(spy.onlyError("File write error", 247, 54));
  EXPECT_EQ(readBytes(start() / "PIC_0001.BMP"), "an older picture");
  EXPECT_FALSE(fs::exists(start() / "PIC_0002.BMP"));
  EXPECT_EQ(workingConfig().pictureCounter, 3);  // 1 was taken, 2 failed
}

// Every save format, with the folder read-only (nothing can be created) and with a disk that
// fills during the write, over a file whose replacing the operator allowed: the message is
// shown and the older file of that name stays.
TEST_F(SaveScreen, EveryFormatOnAFullDiskOrAReadOnlyFolderKeepsTheOlderFile) {
  struct Case {
    int format;
    long long budget;
    const char* message;
  };
  const Case cases[] = {
      {0, 0, "Save error:  -9"},  {0, 2000, "Save error:  -9"}, {3, 0, "Save error:  -9"},
      {5, 200, "Save error:  -9"}, {6, 0, "Could not create data file"}, {6, 100'000, "File write error"},
      {7, 0, "Could not create data file"}, {7, 100'000, "Error: Writing to file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << " after " << c.budget << " bytes");
    configure(c.format, 1);
    workingConfig().pictureCounter = 1;
    RefreshNextName();
    const fs::path older = start() / (std::string("old") + saveFormat(c.format).extension);
    writeBytes(older, "an older picture");
    platform::failWritesAfter(c.budget);
    press({"S", "End", "o", "l", "d", "Return", "Right", "Return"});
    KeyWaitSpy spy;
    runKeys();
    platform::failWritesAfter(-1);
    EXPECT_TRUE(spy.onlyError(c.message, 247, 54));
    EXPECT_EQ(readBytes(older), "an older picture");
    for (const auto& entry : fs::directory_iterator(start()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST_F(SaveScreen, FastSaveWritesIntoTheSaveFolderAndComesBack) {
  configure(6, 1);
  make(start() / "saved", {});
  make(start() / "pics", {});
  storePlace(kSaveColumn, 3, start() / "saved");
  run({"F5"});
  EXPECT_TRUE(fs::exists(start() / "saved" / "PIC_0001.BMP"));
  EXPECT_EQ(fs::current_path(), start());
  EXPECT_TRUE(nextNameShows("PIC_0002.BMP"));
  // With the save screen open: its list is read again and offers the next number.
  runSteps({"S"}, {[&] { press({"F5"}); },
                   [&] {
                     EXPECT_TRUE(fs::exists(start() / "saved" / "PIC_0002.BMP"));
                     EXPECT_EQ(nameEntry(), "PIC_0003.BMP");
                     EXPECT_EQ(fs::current_path(), start() / "saved");
                     press({"Esc"});
                   }});
  // With the load screen open in another folder, the load screen keeps its folder.
  storePlace(kLoadColumn, 3, start() / "pics");
  runSteps({"L"}, {[&] { press({"F5"}); },
                   [&] {
                     EXPECT_TRUE(fs::exists(start() / "saved" / "PIC_0003.BMP"));
                     EXPECT_EQ(fs::current_path(), start() / "pics");
                     press({"Esc"});
                   }});
  EXPECT_EQ(fs::current_path(), start());
  // A save folder that is gone: nothing is written and the number stays.
  storePlace(kSaveColumn, 3, start() / "gone");
  run({"F5"});
  EXPECT_EQ(workingConfig().pictureCounter, 4);
  EXPECT_EQ(fs::current_path(), start());
}

TEST_F(SaveScreen, KeysThatOpenOtherScreensCloseThisOne) {
  struct Case {
    std::initializer_list<const char*> keys;
    uint8_t pushed;
  };
  for (const Case& c : {Case{{"Tab"}, 'F'}, Case{{"Right"}, 'F'}, Case{{"Left"}, 'L'}, Case{{"Shift-Tab"}, 'L'},
                        Case{{"m"}, 'm'}, Case{{"End", "Up", "w"}, 'w'}, Case{{"F8", "Escape"}, 's'}}) {
    press({"S"});
    press(c.keys);
    mainKeyStep();
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(readKey(), c.pushed);
    EXPECT_FALSE(fileScreens().saveScreenOpen);
    EXPECT_EQ(fs::current_path(), start());
  }
}

// Ctrl-V in the gallery writes the icon's picture, not the RX window.
TEST_F(SaveScreen, CtrlVSavesTheSelectedIcon) {
  configure(6, 1);
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) PutPixel(x, pictureScreenRow(y), 10, 200, 30);
  WindowToIcon(0, 0, kTxWindowX);
  run({"Ctrl-V", "Tab", "F", "End", "Return"});
  const std::string bmp = readBytes(start() / "PIC_0001.BMP");
  ASSERT_EQ(bmp.size(), 245'814u);
  EXPECT_EQ(bmp.substr(54 + 100 * 960 + 30, 3), std::string("\x1E\xC8\x0A", 3));
  EXPECT_EQ(fs::current_path(), start());
}

// No automatic name lands on a file that is there: not through F5, the save screen's proposed
// name, the numbers after Ctrl-D or after 9999. A number counts as taken in any format.
TEST_F(SaveScreen, AutomaticNamesSkipTheNumbersThatFilesHave) {
  struct Case {
    const char* what;
    uint16_t counter;
    std::initializer_list<const char*> taken;
    std::initializer_list<const char*> keys;
    const char* written;
  };
  const Case cases[] = {
      {"F5", 1, {"PIC_0001.JPG", "PIC_0002.BMP"}, {"F5"}, "PIC_0003.JPG"},
      {"the save screen", 7, {"PIC_0007.TIF"}, {"S", "End", "Return"}, "PIC_0008.JPG"},
      {"Ctrl-D", 42, {"PIC_0001.CMP"}, {"S", "End", "Ctrl-D", "Return"}, "PIC_0002.JPG"},
      {"after 9999", 9999, {"PIC_9999.JPG", "PIC_0001.JPG"}, {"F5"}, "PIC_0002.JPG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& e : fs::directory_iterator(start()))
      if (e.path().filename().string().rfind("PIC_", 0) == 0) fs::remove(e.path());
    for (const char* name : c.taken) writeBytes(start() / name, "an older picture");
    workingConfig().pictureCounter = c.counter;
    configure(1, 1);
    run(c.keys);
    EXPECT_EQ(ImageInfo((start() / c.written).string()).format, kImageFormatJpeg);
    for (const char* name : c.taken) EXPECT_EQ(readBytes(start() / name), "an older picture") << name;
  }
}

// A file that takes the shown name before F5 is kept too: the save moves on to the next number.
TEST_F(SaveScreen, FastSaveMovesOnWhenTheShownNameWasTakenMeanwhile) {
  configure(6, 1);
  EXPECT_TRUE(nextNameShows("PIC_0001.BMP"));
  writeBytes(start() / "PIC_0001.BMP", "an older picture");
  run({"F5"});
  EXPECT_EQ(readBytes(start() / "PIC_0001.BMP"), "an older picture");
  EXPECT_TRUE(fs::exists(start() / "PIC_0002.BMP"));
  EXPECT_TRUE(nextNameShows("PIC_0003.BMP"));
}

TEST_F(SaveScreen, EveryNumberTakenRefusesTheSave) {
  configure(6, 1);
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "PIC_%04d.JPG", n);
    std::ofstream(start() / name).put('x');
  }
  for (auto keys : {std::initializer_list<const char*>{"F5"}, {"S", "End", "Return"}}) {
    press(keys);
    KeyWaitSpy spy;
    runKeys();
    EXPECT_TRUE(spy.onlyError(kEveryNumberTaken));
  }
  EXPECT_FALSE(fs::exists(start() / "PIC_0001.BMP"));
}

// A typed name that a file has: the station asks, No (the first choice) or Escape keep the
// file byte for byte and the screen open, Yes replaces it.
TEST_F(SaveScreen, ATypedNameOverAFileAsksFirst) {
  configure(1, 1);
  writeBytes(start() / "ab.JPG", "an older picture");
  press({"S", "End", "a", "b", "Return"});
  bool asked = false;
  int keptOpen = 0;
  KeyWaitSpy spy({"Return", "a", "b", "Return", "Esc", "a", "b", "Return", "Right", "Return"}, [&](int i) {
    if (i == 0) asked = showsText(120, 101, " File exists. Replace ? ", kSmallFont, 0);
    if ((i == 1 || i == 5) && fileScreens().saveScreenOpen && readBytes(start() / "ab.JPG") == "an older picture")
      ++keptOpen;  // after No and after Escape
  });
  runKeys();
  EXPECT_TRUE(asked);
  EXPECT_EQ(keptOpen, 2);
  EXPECT_EQ(ImageInfo((start() / "ab.JPG").string()).format, kImageFormatJpeg);
  EXPECT_FALSE(fileScreens().saveScreenOpen);
  EXPECT_EQ(workingConfig().pictureCounter, 1);
}

}  // namespace
}  // namespace quelm
