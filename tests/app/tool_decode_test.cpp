// quelm-tool decode on a generated recording, and on a file it cannot read.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sstv_signal.h"
#include "temp_dir.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  status = WEXITSTATUS(pclose(p));
  return out;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recording from a radio tuned 60 Hz off: the receiver that follows the signal (on_air =
// standard) tells the offset it measured with each picture; the station's own tells none.
TEST(ToolDecode, TellsTheFrequencyOffsetOfEachPicture) {
  InTempDir dir;
  SignalOptions o{11025};
  o.offsetHz = 60;
  ASSERT_TRUE(writeWav("off.wav", sstvSignal(0, colourBars(), o), 11025));
  for (const std::string onAir : {"standard", "original"}) {
    std::ofstream("QUELM.INI") << "on_air = " << onAir << "\n";
    int status = -1;
    const std::string out = run(std::string(QUELM_TOOL_PATH) + " decode off.wav -o " + onAir, status);
    ASSERT_EQ(status, 0) << out;
    int hz = 0;
    const auto at = out.find(" Hz ");
    if (onAir == "original") {
      EXPECT_EQ(at, std::string::npos) << out;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + out.rfind(' ', at - 1), "%d", &hz), 1) << out;
    EXPECT_NEAR(hz, 60, 5) << out;
  }
}

// With either receiver (on_air in QUELM.INI); the two give pictures of their own.
TEST(ToolDecode, WritesOnePngPerPicture) {
  InTempDir dir;
  std::vector<float> s = sstvSignal(22, colourBars(), SignalOptions{22050});
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open("r36.wav", SFM_WRITE, &info);
  sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
  sf_close(f);
  for (const std::string onAir : {"standard", "original"}) {
    std::ofstream("QUELM.INI") << "on_air = " << onAir << "\n";
    int status = -1;
    const std::string out = run(std::string(QUELM_TOOL_PATH) + " decode r36.wav -o " + onAir, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("R36"), std::string::npos) << out;
    EXPECT_NE(out.find(onAir + "/rx_001.png"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(onAir + "/rx_001.png"));
    EXPECT_FALSE(std::filesystem::exists(onAir + "/rx_002.png"));
  }
  EXPECT_NE(fileBytes("standard/rx_001.png"), fileBytes("original/rx_001.png"));
}

// What quelm-tool encode writes ends with the last tone: the receiver still finishes the
// picture, down to its last row.
TEST(ToolDecode, RecordingThatEndsWithTheTransmissionGivesThePictureToItsLastRow) {
  InTempDir dir;
  writeBmp("light.bmp", 319, 256, std::vector<uint32_t>(319 * 256, 0xC0C0C0));  // fills the window
  struct Case {
    const char* mode;
    int rows;     // rows the mode fills
    int picture;  // of them, the rows the transmission carries (SC-2 never sends its first line)
  };
  for (const Case c : {Case{"M1", 256, 256}, Case{"SC2-30", 256, 254}, Case{"R8BW", 240, 240}}) {
    std::string output;
    ASSERT_EQ(runTool(dir.path(), std::string("encode light.bmp -m ") + c.mode + " -o tx.wav --rate 8000", output), 0)
        << output;
    ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o rx", output), 0) << output;
    EXPECT_NE(output.find(std::to_string(c.rows) + " rows"), std::string::npos) << c.mode << ": " << output;
    const Png picture = readPng("rx/rx_001.png");
    ASSERT_EQ(picture.height, 256) << c.mode;
    for (int y = c.picture - 4; y < c.picture; ++y) EXPECT_GT(picture.at(160, y) & 0xFF, 0x80u) << c.mode << " row " << y;
  }
}

// A picture that a header cuts short after some 100 rows: kept only when --min-rows allows it;
// a decode that keeps nothing says so and exits with 1.
TEST(ToolDecode, ShortPicturesAreKeptOnlyWithMinRows) {
  InTempDir dir;
  ToneWriter w(8000, 0.5);
  w.silence(0.2);
  writeVis(w, sstvTiming(0).visCode);
  writePicture(w, 0, colourBars(), 100);
  writeVis(w, sstvTiming(0).visCode);
  writePicture(w, 0, colourBars(), 2);
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open("short.wav", SFM_WRITE, &info);
  sf_writef_float(f, w.samples().data(), static_cast<sf_count_t>(w.samples().size()));
  sf_close(f);
  struct Case {
    const char* options;
    int status;
    const char* says;
    bool picture;
  };
  for (const Case c : {Case{"", 1, "no picture of 201 rows or more found in \"short.wav\"", false},
                       Case{"--min-rows 90", 0, "M1 col Martin", true},
                       Case{"--min-rows 0", 2, "--min-rows takes a number of rows from 1 to 256", false}}) {
    std::filesystem::remove_all("pics");
    int status = -1;
    const std::string out = run(std::string(QUELM_TOOL_PATH) + " decode short.wav -o pics " + c.options, status);
    EXPECT_EQ(status, c.status) << c.options << ": " << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.options << ": " << out;
    EXPECT_EQ(std::filesystem::exists("pics/rx_001.png"), c.picture) << c.options;
    EXPECT_FALSE(std::filesystem::exists("pics/rx_002.png")) << c.options;
  }
}

TEST(ToolDecode, UnreadableRecordingIsAClearErrorWithCode2) {
  InTempDir dir;
  writeBytes("noise.wav", "this is not a recording");
  int status = -1;
  const std::string out = run(std::string(QUELM_TOOL_PATH) + " decode noise.wav", status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("cannot read \"noise.wav\""), std::string::npos) << out;
  EXPECT_EQ(run(std::string(QUELM_TOOL_PATH) + " decode noise.wav --mode X9", status).find("unknown mode") == std::string::npos, false);
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace quelm::testing

namespace quelm::testing {
namespace {

// A FLAC recording of two Robot 36 pictures, with one bit flipped in the second: the first
// picture is written, the damage is told with its place, and the exit code says so.
TEST(ToolDecode, DamagedRecordingKeepsThePicturesBeforeTheDamageAndSaysWhere) {
  InTempDir dir;
  ASSERT_TRUE(writeDamagedTwoPictureFlac("two.flac", 11025));

  int status = -1;
  const std::string out = run(std::string(QUELM_TOOL_PATH) + " decode two.flac -o pics", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_TRUE(std::filesystem::exists("pics/rx_001.png")) << out;
  EXPECT_FALSE(std::filesystem::exists("pics/rx_002.png")) << out;
  EXPECT_NE(out.find("the recording is damaged after 0:"), std::string::npos) << out;
}

// A disk that fills while a picture is written (the file size limit stands in for it): no
// half-written picture stays, and the exit code says so.
TEST(ToolDecode, PictureThatCannotBeWrittenLeavesNothingAndFails) {
  InTempDir dir;
  ASSERT_TRUE(writeWav("r36.wav", sstvSignal(22, naturalScene(), SignalOptions{11025}), 11025));
  std::filesystem::create_directory("pics");
  int status = -1;
  const std::string out =
      run("bash -c \"trap '' XFSZ; ulimit -f 20; exec " + std::string(QUELM_TOOL_PATH) + " decode r36.wav -o pics\"", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("cannot write \"pics/rx_001.png\""), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_empty("pics")) << out;
}

}  // namespace
}  // namespace quelm::testing
