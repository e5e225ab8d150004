// The load screen and the browser it shares with the save screen: what a directory lists, the
// drives, the path box, loading, captions, deleting, and the way back to the start folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "file_screen_fixture.h"
#include "files/file_screens.h"
#include "frame/main_loop.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "key_wait_spy.h"
#include "picture_writers.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"
#include "screen_text.h"
#include "store/icon_file.h"
#include "temp_dir.h"

namespace quelm {
namespace {

namespace fs = std::filesystem;
using namespace quelm::testing;

// Plays keys into the load screen and checks the file list, the pixels drawn, the stored drive and
// path, and the files on disk. A test lays out files under start(), may point the stored place
// elsewhere with storePlace, and then sends keys with run, runSteps, or press followed by runKeys.
// The list lives in fileScreens() and outlasts the screen, so it can be read after Esc, and its
// cursor carries over to a later opening unless the folder is listed anew. KeyWaitSpy supplies
// keys at the waits and records what was on screen there.
class LoadScreen : public FileScreenTest {
 protected:
  const FileList& list() { return fileScreens().loadList; }
  std::string selected() { return list().entries[list().cursor].data(); }
  // The current folder and the current drive are separate state; restoring just one of them is not
  // enough.
  bool backAtTheStart() {
    return fs::current_path() == start() && platform::currentDrive() == fileScreens().startDrive;
  }
};

// Bytes go in as blue, green, red. A call with 250, 10, 10 therefore shows up as 0xFA0A0A in
// GetPixel.
Picture flat(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  Picture p{width, height, {}};
  for (int i = 0; i < width * height; ++i) p.bgr.insert(p.bgr.end(), {b, g, r});
  return p;
}

// Dot names, k.doc, j.gif and README are left out. So is n.jpe, although photo.jpeg is listed
// under the short extension JPE: the choice goes by the real extension, not by the 8.3 one.
TEST_F(LoadScreen, ListsDirectoriesThenPictureAndCaptionFilesEachSorted) {
  make(start() / "pics",
       {"zeta/", "Alpha Folder/", ".hidden/", "b.tif", "a.BMP", "c.pcx", "d.jpg", "e.tga", "f.cmp", "g.txt", "h.pcd",
        "i.png", "j.gif", "k.doc", ".l.jpg", "sunset over the lake.jpg", "photo.jpeg", "scan.TIFF", "m.webp",
        "n.jpe", "README"});
  storePlace(kLoadColumn, 3, start() / "pics");
  run({"L", "Esc"});
  EXPECT_EQ(entryTexts(list()),
            (std::vector<std::string>{"drives:   C:", "..       <d>", "ALPHAF~1 <d>", "ZETA     <d>", "A       .BMP",
                                      "B       .TIF", "C       .PCX", "D       .JPG", "E       .TGA", "F       .CMP",
                                      "G       .TXT", "H       .PCD", "I       .PNG", "M~1     .WEB", "PHOTO~1 .JPE",
                                      "SCAN~1  .TIF", "SUNSET~1.JPG"}));
  // The names array runs parallel to the entries and keeps the real file name, which the shortened
  // text can't give back. Entry 2 reads ALPHAF~1 while name 2 is still "Alpha Folder".
  EXPECT_EQ(list().names[2], "Alpha Folder");
  EXPECT_EQ(list().names[14], "photo.jpeg");
  EXPECT_EQ(list().names[16], "sunset over the lake.jpg");
  EXPECT_TRUE(backAtTheStart());
}

// ".." sorts by its bytes among the other directory names; in a drive's root it is not listed.
TEST_F(LoadScreen, ParentEntryOnlyBelowADrivesRootAndSortedByItsBytes) {
  make(start() / "d", {"sub/", "-dash/", "0digit/"});
  // Drive 4 is D:, and its root is mapped to this folder. The folder has a parent on the disk, yet
  // no \"..\" appears because the drive ends here.
  setDrive(4, start() / "d");
  storePlace(kLoadColumn, 4, start() / "d");
  run({"L", "Esc"});
  EXPECT_EQ(entryTexts(list()),
            (std::vector<std::string>{"drives:   D:", "-DASH    <d>", "0DIGIT   <d>", "SUB      <d>"}));
  // One level below the mapped root the parent entry comes back, even though the folder is empty.
  storePlace(kLoadColumn, 4, start() / "d" / "sub");
  run({"L", "Esc"});
  EXPECT_EQ(entryTexts(list()), (std::vector<std::string>{"drives:   D:", "..       <d>"}));
  EXPECT_TRUE(backAtTheStart());
}

TEST_F(LoadScreen, HoldsAtMost150EntriesDirectoriesFirst) {
  for (int i = 0; i < 10; ++i) fs::create_directories(start() / "many" / ("dir" + std::to_string(i)));
  // Empty files are enough, since the listing goes by name and does not look at the content.
  for (int i = 0; i < 160; ++i) writeBytes(start() / "many" / ("f" + std::to_string(1000 + i) + ".jpg"), "");
  storePlace(kLoadColumn, 3, start() / "many");
  run({"L", "End", "Esc"});
  EXPECT_EQ(list().count, 150);
  EXPECT_EQ(std::string(list().entries[11].data()), "DIR9     <d>");
  EXPECT_EQ(std::string(list().entries[12].data()), "F1000   .JPG");
  // The drives entry, ".." and ten directories take 12 of the 150 places. That leaves 138 files,
  // F1000 to F1137; the other 22 are dropped.
  EXPECT_EQ(std::string(list().entries[149].data()), "F1137   .JPG");
  EXPECT_EQ(list().cursor, 149);
  // Six rows are visible, so the last view starts at 150 - 6 = 144 and the bar stands on row 5.
  EXPECT_EQ(list().top, 144);
  EXPECT_EQ(list().barRow, 5);
}

TEST_F(LoadScreen, CursorKeysScrollTheSixRows) {
  for (int i = 0; i < 12; ++i) writeBytes(start() / ("p" + std::to_string(10 + i) + ".bmp"), "");
  struct Step {
    const char* key;
    int cursor, top, barRow;
  };
  // The start folder lists the drives entry, ".." and twelve pictures.
  const Step moves[] = {{"Down", 1, 0, 1}, {"Down", 2, 0, 2}, {"PgDn", 13, 8, 5}, {"Down", 13, 8, 5}, {"Up", 12, 8, 4},
                        {"Home", 0, 0, 0}, {"Up", 0, 0, 0},   {"End", 13, 8, 5},  {"Up", 12, 8, 4},   {"Up", 11, 8, 3},
                        {"Up", 10, 8, 2},  {"Up", 9, 8, 1},   {"Up", 8, 8, 0},    {"Up", 7, 7, 0}};
  std::vector<std::function<void()>> steps;
  // There is one step more than there are moves, because step i checks the effect of move i - 1
  // before it sends the next key. The extra step checks the last move and then closes the screen.
  for (std::size_t i = 0; i <= std::size(moves); ++i)
    steps.push_back([&, i] {
      if (i > 0) {
        const Step& m = moves[i - 1];
        EXPECT_EQ((std::vector<int>{list().cursor, list().top, list().barRow}),
                  (std::vector<int>{m.cursor, m.top, m.barRow}))
            << "after " << i << " keys";
      }
      press({i < std::size(moves) ? moves[i].key : "Esc"});
    });
  runSteps({"L"}, steps);
  // The top row shows the entry the view scrolled to, and the list is kept for the next opening.
  runSteps({"L"}, {[&] {
             EXPECT_EQ(list().cursor, 7);
             // The pictures begin at entry 2 with P10, so entry 7, now at the top, is P15.
             EXPECT_TRUE(showsText(83, 64, "P15     .BMP", kSmallFont, 3));
             press({"Esc"});
           }});
}

TEST_F(LoadScreen, ReturnLoadsIntoTxCtrlReturnIntoRxAndTheScreenCloses) {
  writeBytes(start() / "red.bmp", bmp24(flat(319, 256, 250, 10, 10), false));
  // Two Downs pass the drives entry and ".." to reach the first file. The second run needs none,
  // as the reopened list still has its cursor on the picture.
  run({"L", "Down", "Down", "Return"});
  EXPECT_EQ(GetPixel(100, 300), 0xFA0A0Au);
  EXPECT_TRUE(showsText(140, 160, "RED.BMP     ", kMediumFont, 0));
  EXPECT_FALSE(keyWaiting());  // Esc closed the screen
  run({"L", "Ctrl-Return"});
  EXPECT_EQ(GetPixel(kRxWindowX + 100, 300), 0xFA0A0Au);
  EXPECT_TRUE(backAtTheStart());
}

// Long extensions are listed by their 8.3 names and load like the others.
TEST_F(LoadScreen, ReturnLoadsAPictureNamedWithALongExtension) {
  writeBytes(start() / "phone photo.jpeg", jpeg(flat(320, 240, 250, 10, 10), 95));
  // The two keys are there in case a window opens and waits; zero waits shows that the load went
  // through without one.
  KeyWaitSpy spy({"Esc", "Esc"});
  run({"L", "Down", "Down", "Return"});
  EXPECT_EQ(spy.waits(), 0);
  EXPECT_EQ(selected(), "PHONEP~1.JPE");
  // JPEG is lossy, so red and blue are held to limits instead of exact values.
  const uint32_t c = GetPixel(100, 300);
  EXPECT_GT(c >> 16 & 0xFF, 230u);
  EXPECT_LT(c & 0xFF, 30u);
  EXPECT_TRUE(showsText(140, 160, "PHONEP~1.JPE", kMediumFont, 0));
}

// A folder whose path would not fit the screens' 256-byte places is not entered: the screen says
// so and stays where it is.
TEST_F(LoadScreen, AFolderWhosePathReaches256CharactersIsToldAndNotEntered) {
  fs::path folder = start();
  while (folder.string().size() < 200) folder /= std::string(40, 'd');
  // The subtraction leaves room for the slash and brings the path to 254 characters. Entering "f"
  // adds a slash and a letter, which makes 256 and leaves no place for the terminating null in 256
  // bytes.
  folder /= std::string(255 - folder.string().size() - 1 - 1, 'e');  // 254 characters: still fits
  fs::create_directories(folder / "f");
  ASSERT_EQ(folder.string().size(), 254u);
  storePlace(kLoadColumn, 3, folder);
  press({"L", "Down", "Down", "Return"});
  KeyWaitSpy spy({"x", "Esc"});
  runKeys();
  ASSERT_EQ(spy.waits(), 2);  // the window, then the screen's next key
  EXPECT_TRUE(spy.showedError(0, "Folder path too long", 177, 54));
  // The refused folder must leave no trace: the stored path, the valid list and the cursor on "f"
  // are as they were before Return.
  EXPECT_STREQ(workingConfig().loadPath.data(), folder.c_str());
  EXPECT_TRUE(fileScreens().loadListValid);
  EXPECT_EQ(list().cursor, 2);
  EXPECT_TRUE(backAtTheStart());
}

TEST_F(LoadScreen, CtrlReturnIsRefusedWhileReceiving) {
  writeBytes(start() / "red.bmp", bmp24(flat(319, 256, 250, 10, 10), false));
  // Taken before the keys are sent, so the last check can show that the RX window was left alone.
  const uint32_t rx = GetPixel(kRxWindowX + 100, 300);
  station().stationState = kStateReceiving;
  press({"L", "Down", "Down", "Ctrl-Return"});
  KeyWaitSpy spy({"Return", "Esc"});
  runKeys();
  // The state goes back to idle before the checks, so it is reset whatever they find.
  station().stationState = kStateIdle;
  // Each row holds 26 characters and a null, and the whole 135-byte block is compared. The short
  // "-" row is filled up with nulls.
  static const char kRefusal[5][27] = {"       ERROR WINDOW       ", "   This function is not   ",
                                       " allowed during receiving.", "-", "Press any key to continue."};
  EXPECT_TRUE(spy.showed(0, std::string(&kRefusal[0][0], sizeof kRefusal), 65, 220, 5));
  EXPECT_EQ(GetPixel(kRxWindowX + 100, 300), rx);
}

TEST_F(LoadScreen, ACaptionFileIsDrawnIntoTheTxWindow) {
  writeBytes(start() / "hello.txt", "#N#255-255-000 000-000-000#HELLO___________#");
  // One pixel of the still empty window serves as the background colour; the loop below counts the
  // pixels that differ from it in the area where the caption is expected.
  const uint32_t before = GetPixel(10, 200);
  run({"L", "Down", "Down", "Return"});
  EXPECT_TRUE(showsText(140, 160, "HELLO.TXT   ", kMediumFont, 0));
  int changed = 0;
  for (int y = 182; y < 220; ++y)
    for (int x = 0; x < 160; ++x) changed += GetPixel(x, y) != before;
  EXPECT_GT(changed, 100);
  EXPECT_FALSE(keyWaiting());
}

TEST_F(LoadScreen, CtrlDDeletesAfterItsQuestionAndTheNextOpeningListsAgain) {
  make(start(), {"a.txt", "b.txt"});
  {
    press({"L", "Down", "Down", "Ctrl-D"});
    KeyWaitSpy spy({"Return", "Esc"});
    runKeys();
    // The length is given because the text has a null inside: two lines of 15 characters, each
    // with its null, make 32 bytes. Return alone takes the first choice, Yes.
    EXPECT_TRUE(spy.showedChoice(0, std::string(" Delete file ? \0  Yes     No   ", 32), 177, 54, 2, 2, 1));
  }
  EXPECT_FALSE(fs::exists(start() / "a.txt"));
  // The entry is overwritten in place, so the other entries keep their positions until the folder
  // is listed again.
  EXPECT_EQ(std::string(list().entries[2].data()), "..deleted...");
  run({"L", "Ctrl-D", "Down", "Ctrl-D", "Esc"});  // the drives entry and ".." cannot be deleted
  EXPECT_EQ(entryTexts(list()), (std::vector<std::string>{"drives:   C:", "..       <d>", "B       .TXT"}));
  // A file that went meanwhile cannot be deleted: the disk error, and the entry stays.
  fs::remove(start() / "b.txt");
  // The cursor was left on "..", so a single Down reaches B.TXT. The kept list still shows it
  // although the file is gone.
  press({"L", "Down", "Ctrl-D", "Return"});
  KeyWaitSpy spy({"Return", "Esc"});
  runKeys();
  static const char kFailed[] = "        DISK - ERROR       \0 File could not be deleted \0Press any key to continue..";
  EXPECT_TRUE(spy.showed(0, std::string(kFailed, sizeof kFailed), 177, 54, 3));
  EXPECT_EQ(std::string(list().entries[2].data()), "B       .TXT");
}

TEST_F(LoadScreen, AStoredDriveThatIsGoneFallsBackToTheStartFolder) {
  make(start(), {"here.jpg"});
  storePlace(kLoadColumn, 5, "/nowhere");
  press({"L"});
  KeyWaitSpy spy({"Return", "Esc"});
  runKeys();
  static const char kGone[] =
      "        Disk error on E:       \0Drive does not exsist any more \0  Press any key to continue..  ";
  EXPECT_TRUE(spy.showed(0, std::string(kGone, sizeof kGone), 177, 54, 3));
  EXPECT_EQ(entryTexts(list()), (std::vector<std::string>{"drives:   C:", "..       <d>", "HERE    .JPG"}));
  // The fallback is also stored, drive and path together, so the configuration no longer names the
  // lost drive.
  EXPECT_EQ(workingConfig().loadDrive, 3);
  EXPECT_STREQ(workingConfig().loadPath.data(), start().c_str());
}

// A directory that vanished: Abort/Retry, and Abort ends the screen back in the start folder.
TEST_F(LoadScreen, ADirectoryThatCannotBeEnteredAsksAbortOrRetry) {
  storePlace(kLoadColumn, 3, start() / "gone");
  press({"L"});
  // A single key is enough: Return takes Abort, the first choice, and the screen ends without
  // waiting again.
  KeyWaitSpy spy({"Return"});
  runKeys();
  EXPECT_TRUE(spy.showedChoice(0, std::string(" Disk error on C: \0  Abort    Retry  ", 38), 177, 54, 2, 2, 1));
  EXPECT_EQ(spy.waits(), 1);
  EXPECT_STREQ(workingConfig().loadPath.data(), start().c_str());
  // No folder was read, so the list must not count as valid for the next opening.
  EXPECT_FALSE(fileScreens().loadListValid);
  EXPECT_TRUE(backAtTheStart());
}

TEST_F(LoadScreen, TheDriveListingOffersEveryDriveAndNeverSurvivesAClosing) {
  make(start() / "usb", {"card.bmp"});
  setDrive(4, start() / "usb");
  // Drive 7 points at a folder that does not exist, which is why the listing below offers C: and
  // D: alone.
  setDrive(7, start() / "missing");
  runSteps({"L", "Return"},  // the drives entry
           {[&] {
              EXPECT_EQ(list().listMode, kDriveListing);
              EXPECT_EQ(entryTexts(list()), (std::vector<std::string>{"C:          ", "D:          "}));
              // While the drives are shown the screen stands in no listed folder; the process is
              // already back at the start.
              EXPECT_TRUE(backAtTheStart());
              press({"Down", "Return"});
            },
            [&] {
              EXPECT_EQ(entryTexts(list()), (std::vector<std::string>{"drives:   D:", "CARD    .BMP"}));
              EXPECT_EQ(workingConfig().loadDrive, 4);
              EXPECT_EQ(fs::current_path(), start() / "usb");
              press({"Esc"});
            }});
  EXPECT_TRUE(backAtTheStart());
  run({"L", "Esc"});  // the screen reopens on D:
  EXPECT_EQ(entryTexts(list()), (std::vector<std::string>{"drives:   D:", "CARD    .BMP"}));
  // Closing from the drive listing drops the choice of D:. The next opening shows the files of C:
  // again, and the stored drive returns to 3.
  run({"L", "Return", "Esc"});  // left with the drive listing shown
  run({"L", "Esc"});
  EXPECT_EQ(std::string(list().entries[0].data()), "drives:   C:");
  EXPECT_EQ(workingConfig().loadDrive, 3);
  EXPECT_TRUE(backAtTheStart());
}

TEST_F(LoadScreen, ThePathBoxShowsTheLastCharactersOfALongPath) {
  workingConfig().stationFlags |= kFlagShowDirectory;
  fs::path folder = start();
  while (folder.string().size() < 40) folder /= "x";
  // The last component is replaced to make the path exactly 40 characters long: a parent of 38
  // gets a slash and one y.
  folder = folder.parent_path() / std::string(40 - folder.parent_path().string().size() - 1, 'y');
  ASSERT_EQ(folder.string().size(), 40u);
  fs::create_directories(folder);
  storePlace(kLoadColumn, 3, folder);
  bool shown = false;
  press({"L"});
  // The box has to be checked while the screen waits for its key, since closing removes it. If no
  // wait came, shown would stay false.
  KeyWaitSpy spy({"Esc"},
                 [&](int) { shown = showsText(185, 65, ("..." + folder.string().substr(10)).c_str(), kSmallFont, 3); });
  runKeys();
  EXPECT_TRUE(shown);
  // 33 is the length of the shown text, three dots and the last 30 of the 40 characters. The pixel
  // past it must look the same with the screen open as after it has closed.
  EXPECT_EQ(spy.pixelAt(0, 70 + 108 + 7 * 33 + 11, 60), GetPixel(70 + 108 + 7 * 33 + 11, 60));  // the box ends there
}

TEST_F(LoadScreen, KeysThatOpenOtherScreensCloseThisOne) {
  struct Case {
    std::initializer_list<const char*> keys;
    uint8_t pushed;
  };
  // The zoom shows its window until a key: Escape ends it.
  for (const Case& c : {Case{{"Tab"}, 'S'}, Case{{"Right"}, 'S'}, Case{{"Left"}, 'M'}, Case{{"Shift-Tab"}, 'M'},
                        Case{{"F"}, 'F'}, Case{{"p"}, 'p'}, Case{{"F8", "Escape"}, 'l'}}) {
    press({"L"});
    press(c.keys);
    // One step of the main loop takes the L, and the screen it opens uses up the other keys before
    // the step returns.
    mainKeyStep();
    EXPECT_TRUE(keyWaiting()) << *c.keys.begin();
    EXPECT_EQ(readKey(), c.pushed) << *c.keys.begin();
    EXPECT_TRUE(backAtTheStart());
  }
}

// Ctrl-L in the gallery: the picture goes into the icon, grey around it; the keys that would
// open other screens do nothing there.
TEST_F(LoadScreen, CtrlLLoadsAPictureIntoTheSelectedIcon) {
  writeBytes(start() / "small.pcx", pcx24(flat(160, 120, 250, 10, 10)));
  // Tab and Right would close the normal load screen. Here the list stays open, and the two Downs
  // still reach the picture.
  run({"Ctrl-L", "Tab", "Right", "Down", "Down", "Ctrl-Return", "Return"});
  ASSERT_TRUE(fs::exists(start() / "ICON_00.IMG"));
  const std::string icon = readBytes(start() / "ICON_00.IMG");
  auto pixel = [&](int x, int row) {
    // The icon's picture has 319 pixels in a row at four bytes each; the first three, blue, green
    // and red, are compared.
    const std::size_t at = iconPictureOffset(4) + (static_cast<std::size_t>(row) * 319 + x) * 4;
    return std::string(icon, at, 3);
  };
  EXPECT_EQ(pixel(0, 0), "\x80\x80\x80");
  EXPECT_EQ(pixel(100, 50), std::string("\x0A\x0A\xFA", 3));
  // Column 78 lies just left of a 160-pixel picture centred in 319 columns, as (319 - 160) / 2 is
  // 79.
  EXPECT_EQ(pixel(78, 50), "\x80\x80\x80");
  EXPECT_EQ(pixel(100, 133), "\x80\x80\x80");
  EXPECT_TRUE(backAtTheStart());
}

// Alt-X asked in the screen's folder still writes the configuration where the station started.
TEST_F(LoadScreen, LeavingTheProgramFromAnotherFolderKeepsItsFilesAtTheStart) {
  make(start() / "pics", {"a.bmp"});
  storePlace(kLoadColumn, 3, start() / "pics");
  // Forces the configuration to be written on leaving, so there is a file whose place can be
  // checked.
  workingConfig().configSaveForced = 1;
  press({"L", "Alt-X", "Return"});
  // Leaving shows up here as an exception, so the test goes on and can look at both folders.
  EXPECT_THROW(runKeys(), StationExited);
  EXPECT_TRUE(fs::exists(start() / kConfigFileName));
  EXPECT_FALSE(fs::exists(start() / "pics" / kConfigFileName));
}

}  // namespace
}  // namespace quelm
