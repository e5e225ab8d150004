// quelm-tool decode from standard input, as a software-defined receiver pipes its audio: a WAV
// stream or raw signed 16-bit samples give the same picture as the recording file.
#include <gtest/gtest.h>

#include "child_process.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

TEST(DecodeInput, APipedRecordingGivesTheFilesPicture) {
  InTempDir dir;
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode " QUELM_TEST_DATA "/photos/coffee.png -m M2 -o tx.wav --rate 11025", output), 0)
      << output;
  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o file", output), 0) << output;
  // Through a pipe, which cannot seek; the raw samples are the WAV file without its 44-byte header.
  const std::string tool = "cd '" + dir.path().string() + "' && ";
  int code = -1;
  output = commandOutput(tool + "cat tx.wav | " QUELM_TOOL_PATH " decode - -o wav 2>&1", &code);
  ASSERT_EQ(code, 0) << output;
  output = commandOutput(tool + "tail -c +45 tx.wav | " QUELM_TOOL_PATH " decode - --raw --rate 11025 -o raw 2>&1", &code);
  ASSERT_EQ(code, 0) << output;
  const std::string picture = readBytes("file/rx_001.png");
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(readBytes("wav/rx_001.png"), picture);
  EXPECT_EQ(readBytes("raw/rx_001.png"), picture);
}

TEST(DecodeInput, OptionsThatDoNotGoTogetherAreRefused) {
  InTempDir dir;
  for (const char* arguments : {"decode", "decode - --raw", "decode tx.wav --raw --rate 8000", "decode --live tx.wav",
                                "decode tx.wav --seconds 5", "decode - --raw --rate 100", "decode --live --raw"}) {
    std::string output;
    EXPECT_EQ(runTool(dir.path(), arguments, output), 2) << arguments << ": " << output;
    EXPECT_NE(output.find("usage:"), std::string::npos) << arguments << ": " << output;
  }
}

}  // namespace
}  // namespace quelm::testing
