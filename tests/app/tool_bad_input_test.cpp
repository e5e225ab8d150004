// The tools given bad names, FIFOs, devices, links and recordings cut short: a message and an
// exit code, never an abort or a wait for ever, and nothing already saved lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

const std::string kTool = "'" QUELM_TOOL_PATH "'";

// Runs a shell command line in `folder` under bash, standard error with standard output, and
// at most `seconds` long: a program still running then is ended and the call returns 124.
int shell(const fs::path& folder, const std::string& command, std::string& output, int seconds = 20) {
  const std::string line = "cd '" + folder.string() + "' && timeout " + std::to_string(seconds) + " bash -c \"" + command +
                           "\" 2>&1";
  output.clear();
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<float> quietSecond() { return std::vector<float>(8000, 0.01f); }

TEST(ToolBadInput, BadNamesAndAVanishedWorkingFolderGiveAMessageAndExit2) {
  TempDir dir;
  ASSERT_TRUE(writeWav((dir.path() / "rec.wav").string(), quietSecond(), 8000));
  std::ofstream(dir.path() / "keys.txt") << "key Alt-X\n";
  const std::string longName(300, 'a');
  const std::string keys = (dir.path() / "keys.txt").string();
  const std::string vanished = "mkdir gone && cd gone && rmdir ../gone && exec " + kTool + " ";
  struct Case {
    std::string command;
    const char* says;
  };
  const Case cases[] = {
      {kTool + " decode rec.wav -o " + longName, "File name too long"},
      {kTool + " decode rec.wav -o sub/" + longName + "/rx", "File name too long"},
      {vanished + "script '" + keys + "' --shots shots", "the current folder"},
      {vanished + "script '" + keys + "' --audio-out tx.wav", "the current folder"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(shell(dir.path(), c.command, output), 2) << c.command << ": " << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.command << ": " << output;
    EXPECT_EQ(output.find("terminate called"), std::string::npos) << output;
  }
}

// A FIFO or a device standing where a file is expected would block the open or the reads for
// ever (or fill the memory): each is refused at once with a message.
TEST(ToolBadInput, FifosAndDevicesInPlaceOfFilesAreRefusedAtOnce) {
  TempDir dir;
  ASSERT_TRUE(writeWav((dir.path() / "rec.wav").string(), quietSecond(), 8000));
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
  std::ofstream(dir.path() / "keys.txt") << "type dl1abc\nkey Return\n";
  std::ofstream(dir.path() / "camera.txt") << "type dl1abc\nkey Return\nkey H\nkey Ctrl-F8\nkey Return\n";
  struct Case {
    const char* settings;  // what QUELM.INI is: "fifo", "zero" (a link to /dev/zero), "huge" or "camera"
    std::string command;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"fifo", kTool + " decode rec.wav", 1, "QUELM.INI is not a regular file"},
      {"zero", kTool + " decode rec.wav", 1, "QUELM.INI is not a regular file"},
      {"huge", kTool + " decode rec.wav", 1, "QUELM.INI is larger than"},
      {"fifo", kTool + " script keys.txt", 0, "QUELM.INI is not a regular file"},
      {"", kTool + " decode fifo", 2, "not a regular file"},
      {"", kTool + " script keys.txt --audio-in fifo", 2, "not a regular file"},
      {"camera", kTool + " script camera.txt", 0, "cannot read the camera picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + ": " + c.command);
    const fs::path settings = dir.path() / "QUELM.INI";
    fs::remove(settings);
    fs::remove(dir.path() / "mode_def.cfg");
    const std::string kind = c.settings;
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    }
    if (kind == "zero") fs::create_symlink("/dev/zero", settings);
    if (kind == "huge") {
      std::ofstream(settings) << "# comment\n";
      fs::resize_file(settings, std::uintmax_t{3} << 30);  // sparse: takes no room on the disk
    }
    if (kind == "camera") std::ofstream(settings) << "audio_input = none\nvideo_camera = file\nvideo_camera_file = fifo\n";
    std::string output;
    EXPECT_EQ(shell(dir.path(), c.command, output), c.code) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

// The good recording a link points at survives an encode through the link that fails (the
// file size limit stands in for a full disk), and is replaced, the link kept, by one that
// succeeds. A link to a device is written through.
TEST(ToolBadInput, EncodeThroughALinkReplacesItsTargetOnlyWhenComplete) {
  TempDir dir;
  writeBmp((dir.path() / "grey.bmp").string(), 8, 8, std::vector<uint32_t>(64, 0x808080));
  fs::create_directory(dir.path() / "kept");
  ASSERT_TRUE(writeWav((dir.path() / "kept" / "good.wav").string(), quietSecond(), 8000));
  const std::string before = readBytes(dir.path() / "kept" / "good.wav");
  fs::create_symlink("kept/good.wav", dir.path() / "via.wav");
  fs::create_symlink("/dev/null", dir.path() / "null.wav");
  auto onlyTheTarget = [&] {
    EXPECT_TRUE(fs::is_symlink(dir.path() / "via.wav"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "via.wav"), "kept/good.wav");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "kept")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"good.wav"});
  };

  std::string output;
  EXPECT_EQ(shell(dir.path(), "trap '' XFSZ && ulimit -f 200 && exec " + kTool + " encode grey.bmp -m M1 -o via.wav", output),
            1)
      << output;
  EXPECT_NE(output.find("was not written"), std::string::npos) << output;
  EXPECT_TRUE(readBytes(dir.path() / "kept" / "good.wav") == before);
  onlyTheTarget();

  EXPECT_EQ(shell(dir.path(), kTool + " encode grey.bmp -m R36 -o via.wav --rate 8000", output), 0) << output;
  EXPECT_GT(fs::file_size(dir.path() / "kept" / "good.wav"), before.size());
  onlyTheTarget();
  EXPECT_EQ(shell(dir.path(), kTool + " decode via.wav -o rx", output), 0) << output;

  EXPECT_EQ(shell(dir.path(), kTool + " encode grey.bmp -m R36 -o null.wav --rate 8000", output), 0) << output;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "null.wav"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A recording cut to 85 % by a copy broken off: the pictures before the cut are written and the
// decode says the recording is cut short, with exit code 1.
TEST(ToolBadInput, DecodeOfARecordingCutShortSaysSoAndExits1) {
  TempDir dir;
  writeBmp((dir.path() / "grey.bmp").string(), 8, 8, std::vector<uint32_t>(64, 0x808080));
  std::string output;
  ASSERT_EQ(shell(dir.path(), kTool + " encode grey.bmp -m R36 -o whole.wav --rate 8000", output), 0) << output;
  const std::string bytes = readBytes(dir.path() / "whole.wav");
  writeBytes(dir.path() / "cut.wav", bytes.substr(0, bytes.size() * 85 / 100));
  EXPECT_EQ(shell(dir.path(), kTool + " decode cut.wav -o rx --min-rows 100", output), 1) << output;
  EXPECT_NE(output.find("\"cut.wav\": the recording is cut short after 0:3"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(dir.path() / "rx" / "rx_001.png"));
}

}  // namespace
}  // namespace quelm::testing
