/*
 * Checks how the station's settings travel between mode_def.cfg, the record in memory and the
 * working copy that the program changes. A start loads the record and copies it out; the exit
 * compares and commits, and writes only when something changed or a save is forced. The tests
 * build their files from one sample record and then cut, damage or extend its bytes, so many
 * checks depend on fixed offsets in the 1382-byte layout. Each test runs in its own temporary
 * folder, as the file is found by its relative name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "platform/dos_file.h"
#include "temp_dir.h"

namespace quelm {
namespace {

using testing::InTempDir;
using testing::readBytes;
using testing::writeBytes;

class StationConfigTest : public ::testing::Test {
 protected:
  // The configuration state is global, so it is reset before each test. The error handler captures
  // this fixture and must therefore be dropped in TearDown, before the fixture is destroyed.
  void SetUp() override {
    resetConfigState();
    setConfigSaveErrorHandler([this] { ++saveErrors; });
  }
  void TearDown() override {
    setConfigSaveErrorHandler(nullptr);
    // -1 lifts the write limit, so that a test which ends early does not make the writes of later
    // tests fail.
    platform::failWritesAfter(-1);
  }
  // Start-up as the frame does it: load, take the callsign, copy out.
  bool start() {
    // True means that no whole record could be read, false that one was loaded, even if some of
    // its fields had to be replaced.
    bool first = loadConfig();
    workingConfig().callsign = configRecord().callsign;
    copyOutConfig();
    return first;
  }
  // Gives the bytes of a valid record whose values differ from the defaults, so that a test can
  // tell loaded values from default ones. The reserved bytes get a rising pattern from 0xA0, which
  // shows up any save that clears or shifts them.
  std::string sampleFile() {
    StationConfig c = defaultStationConfig();
    c.fields.currentMode = 11;
    c.fields.pictureCounter = 42;
    std::strcpy(c.callsign.data(), "DL1ABC");
    std::strcpy(c.fields.savePath.data(), "/home/op/pictures");
    for (std::size_t i = 0; i < c.reserved.size(); ++i) c.reserved[i] = static_cast<uint8_t>(0xA0 + i);
    c.modeTable[0].stretchColumn = 239;
    auto b = encodeStationConfig(c);
    return std::string(b.begin(), b.end());
  }
  InTempDir dir;
  int saveErrors = 0;
};

TEST_F(StationConfigTest, RecordLayoutAndDefaults) {
  const auto b = encodeStationConfig(defaultStationConfig());
  ASSERT_EQ(b.size(), 1382u);
  // Words are stored low byte first: 0xDC at 793 and 0x23 at 794 give 0x23DC.
  auto word = [&](std::size_t off) { return b[off] | (b[off + 1] << 8); };
  EXPECT_EQ(word(783), 0);       // comPortIndex
  EXPECT_EQ(word(787), 1);       // reservedCounter
  EXPECT_EQ(word(789), 1);       // pictureCounter
  EXPECT_EQ(word(793), 0x23DC);  // stationFlags
  EXPECT_EQ(word(795), 3);
  EXPECT_EQ(word(797), 3);
  EXPECT_EQ(word(799), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[801]), 48),
            "9900099-00099-0___0-9___0-99600-+___0-+909909___");
  // The explicit length of 4 brings the closing zero byte into the comparison.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[849]), 4), std::string("005\0", 4));
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[853]), kDefaultCallsign);
  // These eight bytes lie between the nine of the callsign (853 to 861) and the save path, which
  // starts at 870.
  for (std::size_t i = 862; i < 870; ++i) EXPECT_EQ(b[i], 0);
}

TEST_F(StationConfigTest, RoundTripIsByteExactReservedBytesIncluded) {
  const std::string file = sampleFile();
  writeBytes(kConfigFileName, file);
  EXPECT_FALSE(start());
  EXPECT_EQ(workingConfig().currentMode, 11);
  EXPECT_STREQ(workingConfig().callsign.data(), "DL1ABC");
  ASSERT_TRUE(saveConfig());
  EXPECT_EQ(readBytes(kConfigFileName), file);
}

TEST_F(StationConfigTest, ShortFileIsAFirstStartLongFileIsReadAsItsFirstRecord) {
  const std::string file = sampleFile();
  // One byte short of a record is already enough for the defaults, with the current folder as both
  // paths.
  writeBytes(kConfigFileName, file.substr(0, 1381));
  EXPECT_TRUE(start());
  EXPECT_EQ(workingConfig().currentMode, 0);
  EXPECT_STREQ(workingConfig().savePath.data(), std::filesystem::current_path().string().c_str());
  EXPECT_STREQ(workingConfig().loadPath.data(), std::filesystem::current_path().string().c_str());

  writeBytes(kConfigFileName, file + "trailing bytes");
  EXPECT_FALSE(start());
  EXPECT_EQ(workingConfig().currentMode, 11);
  EXPECT_EQ(workingConfig().pictureCounter, 42);
}

// The defaults written at exit must not cost what a file cut short still holds.
TEST_F(StationConfigTest, FileCutShortIsSetAsideBeforeTheDefaultsReplaceIt) {
  const std::string file = sampleFile();
  for (std::size_t length : {std::size_t{1}, std::size_t{700}, std::size_t{1381}}) {
    SCOPED_TRACE(length);
    std::filesystem::remove(kConfigSetAsideName);
    writeBytes(kConfigFileName, file.substr(0, length));
    EXPECT_TRUE(setAsideShortConfig());
    EXPECT_TRUE(start());
    // A first start without changes writes nothing at exit, so the save is forced to make the
    // defaults really replace the cut file.
    workingConfig().configSaveForced = 1;
    commitConfigAtExit();
    EXPECT_EQ(readBytes(kConfigSetAsideName), file.substr(0, length));
    EXPECT_EQ(std::filesystem::file_size(kConfigFileName), kConfigBytes);
  }
  // A whole record, an empty file and no file at all are not set aside.
  std::filesystem::remove(kConfigSetAsideName);
  for (const std::string& contents : {file, std::string()}) {
    writeBytes(kConfigFileName, contents);
    EXPECT_FALSE(setAsideShortConfig());
  }
  std::filesystem::remove(kConfigFileName);
  EXPECT_FALSE(setAsideShortConfig());
  EXPECT_FALSE(std::filesystem::exists(kConfigSetAsideName));
}

// A file set aside earlier is never replaced: the next goes after the highest that exists.
TEST_F(StationConfigTest, EarlierFilesSetAsideAreKept) {
  const std::string cut = sampleFile().substr(0, 500);
  struct Case {
    std::vector<const char*> earlier;
    const char* next;
  };
  const Case cases[] = {
      {{}, "mode_def.cfg.bad"},
      {{"mode_def.cfg.bad"}, "mode_def.cfg.bad.1"},
      {{"mode_def.cfg.bad", "mode_def.cfg.bad.1"}, "mode_def.cfg.bad.2"},
      {{"mode_def.cfg.bad", "mode_def.cfg.bad.7"}, "mode_def.cfg.bad.8"},
      {{"mode_def.cfg.bad.3"}, "mode_def.cfg.bad.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    // The folder is emptied for each case, since files set aside by the case before would change
    // the next number.
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    // Each earlier file holds its own name as contents, so an overwritten or exchanged one is
    // noticed below.
    for (const char* name : c.earlier) writeBytes(name, name);
    writeBytes(kConfigFileName, cut);
    EXPECT_TRUE(setAsideShortConfig());
    EXPECT_TRUE(readBytes(c.next) == cut);
    for (const char* name : c.earlier) EXPECT_EQ(readBytes(name), name);
    EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
  }
}

// A first start in a folder whose path does not fit the 256-byte fields keeps the deepest folder
// above it that fits, instead of two empty fields.
TEST_F(StationConfigTest, FirstStartInAFolderWithATooLongPathKeepsTheDeepestFittingFolder) {
  std::filesystem::path deep = std::filesystem::current_path();
  while (deep.string().size() < 300) deep /= std::string(40, 'd');
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  EXPECT_TRUE(start());
  const std::string cwd = deep.string(), kept = workingConfig().loadPath.data();
  EXPECT_STREQ(workingConfig().savePath.data(), kept.c_str());
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 256u);
  // Comparing one character more, the slash, proves that the path was cut between two folders and
  // not within a name.
  EXPECT_EQ(cwd.compare(0, kept.size() + 1, kept + "/"), 0) << kept;
  // Each folder adds 41 characters, its slash included, and a field holds 255 and a zero byte. A
  // kept path of 214 would still have room for one more (214 + 41 = 255); from 215 on it has not.
  EXPECT_GT(kept.size(), 255u - 41);  // the next folder down would not fit
  EXPECT_TRUE(std::filesystem::is_directory(kept));
}

TEST_F(StationConfigTest, ExitWithoutChangeLeavesTheFileUntouched) {
  writeBytes(kConfigFileName, sampleFile());
  const auto before = std::filesystem::last_write_time(kConfigFileName);
  // The file is dated back an hour, so that a rewrite shows even where file times are coarse.
  std::filesystem::last_write_time(kConfigFileName, before - std::chrono::hours(1));
  start();
  commitConfigAtExit();
  EXPECT_EQ(std::filesystem::last_write_time(kConfigFileName), before - std::chrono::hours(1));
}

TEST_F(StationConfigTest, FirstStartWritesOnlyWhenForced) {
  start();
  commitConfigAtExit();
  EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
  workingConfig().configSaveForced = 1;
  commitConfigAtExit();
  EXPECT_EQ(std::filesystem::file_size(kConfigFileName), 1382u);
}

TEST_F(StationConfigTest, ReservedCounterAloneWritesBothCounters) {
  writeBytes(kConfigFileName, sampleFile());
  start();
  workingConfig().reservedCounter = 7;
  commitConfigAtExit();
  const std::string b = readBytes(kConfigFileName);
  // The low bytes are enough, as both counters are below 256. The 42 comes from the sample file
  // and must survive the write that the other counter causes.
  EXPECT_EQ(static_cast<uint8_t>(b[787]), 7);
  EXPECT_EQ(static_cast<uint8_t>(b[789]), 42);
  EXPECT_EQ(configRecord().fields.pictureCounter, 42);
}

TEST_F(StationConfigTest, ChangedFieldsAreCommittedAtExit) {
  writeBytes(kConfigFileName, sampleFile());
  start();
  workingConfig().stationFlags ^= kFlagFreeRun;
  std::strcpy(workingConfig().loadPath.data(), "/mnt/cd");
  workingConfig().testCardSettings[0] = '+';
  commitConfigAtExit();
  // Drops the state in memory, so that the values checked below can only come from the file.
  resetConfigState();
  start();
  EXPECT_EQ(workingConfig().stationFlags, 0x23DC ^ kFlagFreeRun);
  EXPECT_STREQ(workingConfig().loadPath.data(), "/mnt/cd");
  EXPECT_EQ(workingConfig().testCardSettings[0], '+');
}

TEST_F(StationConfigTest, DamagedRecordLoadsSafely) {
  std::string file = sampleFile();
  // The damage is done at fixed offsets. Mode records are 29 bytes long from the start of the
  // file, so 10 lies in mode 0, and 29 + 8 and 29 + 9 are the two bytes of mode 1's pixelCount,
  // which then reads 0xFFFF. The text fields are filled to their last byte, so a reader that
  // trusts the closing zero would run on into the next field.
  file[791] = static_cast<char>(200);                 // currentMode
  file[783] = 9;                                      // comPortIndex
  file[785] = 12;                                     // irqIndex
  std::memset(&file[870], 'x', 256);                  // savePath without its zero byte
  std::memset(&file[853], 'K', 9);                    // callsign without its zero byte
  file[10] = 99;                                      // mode 0 scanType
  file[29 + 8] = static_cast<char>(0xFF);             // mode 1 pixelCount low byte
  file[29 + 9] = static_cast<char>(0xFF);
  writeBytes(kConfigFileName, file);
  // Damaged fields do not make this a first start: each is replaced by itself and the rest of the
  // record is kept.
  EXPECT_FALSE(start());
  EXPECT_EQ(workingConfig().currentMode, 0);
  EXPECT_EQ(workingConfig().comPortIndex, 0);
  EXPECT_EQ(workingConfig().irqIndex, 0);
  EXPECT_STREQ(workingConfig().savePath.data(), "");
  EXPECT_STREQ(workingConfig().callsign.data(), kDefaultCallsign);
  EXPECT_EQ(modeDescriptor(0).scanType, kScanMartin);
  EXPECT_EQ(modeDescriptor(1).pixelCount, 160);
  // The undamaged fields stay as read.
  EXPECT_EQ(workingConfig().pictureCounter, 42);
  EXPECT_EQ(modeDescriptor(0).stretchColumn, 239);
}

TEST_F(StationConfigTest, FailedSaveKeepsTheOldFileAndReports) {
  const std::string file = sampleFile();
  writeBytes(kConfigFileName, file);
  start();
  // Makes the record differ from the file, so that a save which got through would be seen.
  configRecord().fields.currentMode = 3;
  // The limits stop the save before the first byte, in the middle and one byte before the end of
  // the 1382.
  for (long long budget : {0LL, 100LL, 1381LL}) {
    platform::failWritesAfter(budget);
    EXPECT_FALSE(saveConfig()) << budget;
    EXPECT_EQ(readBytes(kConfigFileName), file) << budget;
  }
  EXPECT_EQ(saveErrors, 3);
  platform::failWritesAfter(-1);
  EXPECT_TRUE(saveConfig());
  EXPECT_EQ(static_cast<uint8_t>(readBytes(kConfigFileName)[791]), 3);
  EXPECT_EQ(std::filesystem::directory_iterator(".")->path().filename(), kConfigFileName);
}

// A session in a PD mode writes mode_def.cfg in its own layout and size, with the station mode
// it had, and the file loads as it was written.
TEST_F(StationConfigTest, ASessionInAFurtherModeKeepsTheStoredLayout) {
  writeBytes(kConfigFileName, sampleFile());
  start();
  const uint16_t stored = configRecord().fields.currentMode;
  workingConfig().currentMode = 29;
  workingConfig().configSaveForced = 1;
  commitConfigAtExit();
  EXPECT_EQ(std::filesystem::file_size(kConfigFileName), kConfigBytes);
  const std::string written = readBytes(kConfigFileName);
  // The save was forced, yet the bytes equal the sample: the working mode 29 is not stored, and
  // the file keeps mode 11.
  EXPECT_EQ(written, sampleFile());
  start();
  EXPECT_EQ(workingConfig().currentMode, stored);
}

}  // namespace
}  // namespace quelm
