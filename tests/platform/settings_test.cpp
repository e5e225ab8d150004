/*
 * Checks how station settings travel between text and the one platformSettings() object that the
 * tests share. A read first puts the defaults back, then applies the good lines and returns the
 * number of refused ones, with their places written to the error stream. The writer's output goes
 * back through that same reader, and creation of the file goes through a temporary name beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

TEST(PlatformSettings, DefaultsGoodLinesAndBadLines) {
  std::istringstream in(
      "# station PC\n"
      "\n"
      "window_scale = 3\n"
      "xms_kb = lots\n"
      "Clock_Correction_PPM = -12.5\n"
      "no equals sign here\n"
      "colour = blue\n"
      "window_scale = 9\n");
  std::ostringstream errors;
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 4);
  EXPECT_EQ(platformSettings().windowScale, 3);
  EXPECT_EQ(platformSettings().xmsKilobytes, 16384);
  EXPECT_DOUBLE_EQ(platformSettings().clockCorrectionPpm, -12.5);
  const std::string text = errors.str();
  for (const char* where : {"QUELM.INI:4:", "QUELM.INI:6:", "QUELM.INI:7:", "QUELM.INI:8:"})
    EXPECT_NE(text.find(where), std::string::npos) << where << " in " << text;
}

// Editors on some systems start a UTF-8 text with a byte-order mark.
TEST(PlatformSettings, ByteOrderMarkBeforeTheFirstKey) {
  // Were the mark not skipped, it would count as part of the key and the line would be refused.
  std::istringstream in("\xEF\xBB\xBFwindow_scale = 4\n");
  std::ostringstream errors;
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 0) << errors.str();
  EXPECT_EQ(platformSettings().windowScale, 4);
}

TEST(PlatformSettings, MissingFileMeansDefaults) {
  // A leftover that loading must replace with the default of 2 though there is no file to read.
  platformSettings().windowScale = 5;
  EXPECT_EQ(loadPlatformSettings("/nonexistent/QUELM.INI"), 0);
  EXPECT_EQ(platformSettings().windowScale, 2);
}

// Every field away from its default: a key the written file leaves out comes back wrong.
PlatformSettings everyFieldChanged() {
  PlatformSettings s;
  s.windowScale = 3;
  s.xmsKilobytes = 4096;
  s.conventionalKilobytes = 300;
  s.vbeSignature = "";
  s.vbeModes = {0x111, 0x110};
  s.vbeBits110 = 16;
  s.vbeBits111 = 15;
  s.vbeBits112 = 24;
  s.vbeWindowA = 5;
  s.vbeWindowB = 3;
  s.vbeSegmentA = 0xB000;
  s.vbeSegmentB = 0xA800;
  s.onAir = "original";
  s.clockCorrectionPpm = -12.25;
  s.audioInput = "file";
  s.audioInputDevice = "USB Audio";
  s.audioInputFile = "/tmp/rx.wav";
  s.inputFilter = {900.5, 2700, 0.2};
  s.audioOutput = "none";
  s.audioOutputDevice = "USB Audio";
  s.audioOutputFile = "OUT.WAV";
  s.audioOutputRate = 11025;
  // Each port gets a path of its own, so two keys that were mixed up would show.
  for (std::size_t i = 0; i < s.serialDevices.size(); ++i) s.serialDevices[i] = "/dev/ttyS" + std::to_string(i);
  return s;
}

TEST(SettingsFile, WrittenFileHoldsEveryKeyAndReadsBackAsWritten) {
  for (const PlatformSettings& written : {PlatformSettings{}, everyFieldChanged()}) {
    std::stringstream file;
    writePlatformSettings(file, written);
    EXPECT_NE(file.str().find("\n# "), std::string::npos);  // commented
    std::ostringstream errors;
    EXPECT_EQ(readPlatformSettings(file, "QUELM.INI", errors), 0) << errors.str();
    EXPECT_TRUE(platformSettings() == written) << file.str();
  }
}

TEST(SettingsFile, FirstStartWritesTheDefaultsAndNeverReplacesAFile) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "QUELM.INI").string();
  std::string error;
  ASSERT_TRUE(createSettingsFile(path, {}, error)) << error;
  platformSettings().windowScale = 5;
  std::ifstream written(path);
  std::ostringstream errors;
  EXPECT_EQ(readPlatformSettings(written, path, errors), 0) << errors.str();
  EXPECT_TRUE(platformSettings() == PlatformSettings{});
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  std::ofstream(path, std::ios::trunc) << "window_scale = 3\n";
  // A file already there counts as success, though its content differs from the settings passed.
  EXPECT_TRUE(createSettingsFile(path, {}, error));
  EXPECT_EQ(testing::readBytes(path), "window_scale = 3\n");

  // A link placed at the temporary name is not written through.
  std::filesystem::remove(path);
  std::ofstream(dir.path() / "victim") << "precious";
  std::filesystem::create_symlink(dir.path() / "victim", path + ".part");
  EXPECT_TRUE(createSettingsFile(path, {}, error)) << error;
  EXPECT_EQ(testing::readBytes(dir.path() / "victim"), "precious");
  // Moving the link itself into place would also have spared the victim, so the result must be no
  // link.
  EXPECT_FALSE(std::filesystem::is_symlink(path));

  EXPECT_FALSE(createSettingsFile((dir.path() / "no folder" / "QUELM.INI").string(), {}, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace quelm::platform
