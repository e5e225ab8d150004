// Received pictures saved as they end: names that never replace a file, the log a spreadsheet
// reads, and a disk that cannot take them told once while reception goes on.
#include "reception/picture_autosave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/text.h"
#include "platform/dos_file.h"
#include "platform/png_file.h"
#include "platform/settings.h"
#include "rx/receiver_state.h"
#include "screen_text.h"
#include "station_fixture.h"
#include "temp_dir.h"

namespace quelm {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kEnd = 1798294325;  // 2026-12-26 14:12:05 UTC

// Gives each test a receive folder inside its temporary directory and switches saving on. Autosave
// remembers things between calls, such as the rows gathered so far and that a failure was told, so
// it is reset before each test.
class PictureAutosave : public testing::StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    resetAutosave();
    platform::platformSettings().rxAutosave = "on";
    platform::platformSettings().rxAutosaveFolder = (dir.path() / "received").string();
  }
  void TearDown() override {
    // Also reached when a failed assertion ends a test early, so a simulated full disk cannot
    // spoil the tests after it.
    platform::failWritesAfter(-1);
    platform::platformSettings().rxAutosaveFolder = platform::PlatformSettings{}.rxAutosaveFolder;
    StationTest::TearDown();
  }
  ReceivedPicture picture(int mode, uint8_t grey) {
    ReceivedPicture p;
    p.mode = mode;
    p.rows = 256;
    // All bytes alike, so that one of them is enough to recognise the picture in its file.
    std::fill(p.pixels.begin(), p.pixels.end(), grey);
    return p;
  }
  // The first pixel's grey of a saved picture, or -1 when it is no 320 x 256 picture.
  int greyOf(const fs::path& file) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::string error;
    if (!platform::readPngFile(file.string(), 1 << 20, width, height, rgb, error) || width != 320 || height != 256)
      return -1;
    return rgb[0];
  }
  std::vector<std::string> logLines() {
    std::ifstream in(dir.path() / "received" / kAutosaveLogName);
    std::vector<std::string> lines;
    // A log that does not exist gives no lines, which the tests use to tell that nothing was
    // saved.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(PictureAutosave, NamesCarryTheUtcEndAndTheModeAndNeverReplaceAFile) {
  const fs::path folder = dir.path() / "received";
  fs::create_directories(folder);
  // Takes the second name in advance: the first M1 picture gets the plain name, the next finds
  // that and -2 in use and becomes -3.
  testing::writeBytes(folder / "2026-12-26_141205Z_M1-2.png", "an older picture");
  autoSaveReceivedPicture(picture(0, 10), kEnd);
  autoSaveReceivedPicture(picture(0, 20), kEnd);
  // Another mode makes another name, so the counting does not carry over to it.
  autoSaveReceivedPicture(picture(11, 30), kEnd);
  EXPECT_EQ(testing::readBytes(folder / "2026-12-26_141205Z_M1-2.png"), "an older picture");
  EXPECT_EQ(greyOf(folder / "2026-12-26_141205Z_M1.png"), 10);
  EXPECT_EQ(greyOf(folder / "2026-12-26_141205Z_M1-3.png"), 20);
  EXPECT_TRUE(fs::exists(folder / "2026-12-26_141205Z_S1.png"));
  const std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "utc,file,mode,mode_name,rows,frequency_offset_hz,slant_ppm");
  // The last two columns stay empty, as nothing was measured for these pictures.
  EXPECT_EQ(lines[1], "2026-12-26T14:12:05Z,2026-12-26_141205Z_M1.png,M1,M1 col Martin,256,,");
  EXPECT_EQ(lines[2], "2026-12-26T14:12:05Z,2026-12-26_141205Z_M1-3.png,M1,M1 col Martin,256,,");
  EXPECT_EQ(lines[3], "2026-12-26T14:12:05Z,2026-12-26_141205Z_S1.png,S1,S1 col Scottie,256,,");
  for (const auto& entry : fs::directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".part");
}

TEST_F(PictureAutosave, TheLogGivesTheMeasuredFiguresWhenThereAreAny) {
  AutosaveLogEntry entry{kEnd, "x.png", 22, 240, 12.345, -1.5};
  // Both figures are written with two decimals: 12.345 becomes 12.35 and -1.5 becomes -1.50.
  EXPECT_EQ(autosaveLogLine(entry), "2026-12-26T14:12:05Z,x.png,R36,36s col Robot,240,12.35,-1.50\n");
}

TEST_F(PictureAutosave, AFullDiskIsToldOnceAndTheNextPictureIsSavedWhenThereIsRoomAgain) {
  platform::failWritesAfter(0);
  ::testing::internal::CaptureStderr();
  autoSaveReceivedPicture(picture(0, 10), kEnd);
  autoSaveReceivedPicture(picture(0, 10), kEnd + 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("received pictures cannot be saved"), std::string::npos) << said;
  // The first and last place found are the same only if the text occurs once; the check before
  // rules out that it is missing.
  EXPECT_EQ(said.find("cannot be saved"), said.rfind("cannot be saved")) << "told once: " << said;
  EXPECT_TRUE(testing::showsText(61, 10, " RX NOT SAVED  ", kMediumFont, 1));
  EXPECT_TRUE(logLines().empty());
  platform::failWritesAfter(-1);
  autoSaveReceivedPicture(picture(0, 10), kEnd + 2);
  EXPECT_TRUE(fs::exists(dir.path() / "received" / "2026-12-26_141207Z_M1.png"));
  // The heading and one picture: the two that failed left no line behind.
  EXPECT_EQ(logLines().size(), 2u);
}

// Rows as the receive poll stores them: a picture of more than 200 rows is saved at its end
// marker, a shorter one is not, and nothing is saved with the original station or autosave off.
TEST_F(PictureAutosave, PicturesOfMoreThan200RowsAreSavedAtTheirEndUnderTheStandardSettingOnly) {
  struct Case {
    const char* onAir;
    const char* autosave;
    int rows;
    bool saved;
  };
  const std::vector<uint8_t> row(1280, 0x40);
  // 201 and 200 rows stand on either side of the limit; the other two cases have rows enough and
  // are kept back by a setting alone.
  for (const Case c : {Case{"standard", "on", 201, true}, {"standard", "on", 200, false},
                       {"original", "on", 256, false}, {"standard", "off", 256, false}}) {
    SCOPED_TRACE(::testing::Message() << c.onAir << " " << c.autosave << " " << c.rows);
    // Each case counts the lines of its own log, so that of the case before has to go.
    fs::remove_all(dir.path() / "received");
    platform::platformSettings().onAir = c.onAir;
    platform::platformSettings().rxAutosave = c.autosave;
    for (int r = 0; r < c.rows; ++r) autosaveRow(row.data(), r, kHeardHeader);
    // No row and the number -1 make the end marker, at which the picture is saved or passed over.
    autosaveRow(nullptr, -1, kHeardHeader);
    EXPECT_EQ(logLines().size(), c.saved ? 2u : 0u);
  }
  platform::platformSettings().onAir = "standard";
}

}  // namespace
}  // namespace quelm
