// The names quelm-tool decode gives its pictures: never one that a file has, numbered on after
// an earlier run, or after the recording and the picture's place in it; many recordings at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sstv_signal.h"
#include "temp_dir.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 11025;

// A Robot 36 picture (mode 22) of colour bars.
void writeRobot36(const std::string& path) {
  ASSERT_TRUE(writeWav(path, sstvSignal(22, colourBars(), SignalOptions{kRate}), kRate));
}

TEST(DecodeNames, ASecondRunInTheSameFolderKeepsTheFirstRunsPicturesAndNumbersOn) {
  InTempDir dir;
  writeRobot36("r36.wav");
  fs::create_directories("out");
  writeBytes("out/rx_007.png", "an older picture");
  std::string output;
  ASSERT_EQ(runTool(".", "decode r36.wav -o out", output), 0) << output;
  ASSERT_EQ(runTool(".", "decode r36.wav -o out", output), 0) << output;
  EXPECT_EQ(readBytes("out/rx_007.png"), "an older picture");
  EXPECT_EQ(readPng("out/rx_008.png").height, 240);  // the rows Robot 36 carries
  EXPECT_EQ(readPng("out/rx_009.png").height, 240);
  EXPECT_NE(output.find("out/rx_009.png"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists("out/rx_001.png"));
}

// Two pictures, the first line of one 12.05 s into the recording and the other's 50.05 s in.
TEST(DecodeNames, OffsetNamesTellWhereEachPictureStartsAndNeverReplaceAFile) {
  InTempDir dir;
  SignalOptions first{kRate};
  first.leadSeconds = 11.14;  // + 0.91 s of VIS header
  std::vector<float> samples = sstvSignal(22, colourBars(), first);
  SignalOptions second{kRate};
  second.leadSeconds = 0.59;  // after the first signal's 48.55 s, and the header
  const std::vector<float> more = sstvSignal(22, naturalScene(), second);
  samples.insert(samples.end(), more.begin(), more.end());
  ASSERT_TRUE(writeWav("pass 1.wav", samples, kRate));
  std::string output;
  ASSERT_EQ(runTool(".", "decode 'pass 1.wav' --names offset -o out", output), 0) << output;
  ASSERT_EQ(runTool(".", "decode 'pass 1.wav' --names offset -o out", output), 0) << output;
  for (const char* name : {"pass 1_0m12s_R36.png", "pass 1_0m50s_R36.png", "pass 1_0m12s_R36-2.png", "pass 1_0m50s_R36-2.png"})
    EXPECT_EQ(readPng("out/" + std::string(name)).width, 320) << name << "\n" << output;
  EXPECT_NE(readBytes("out/pass 1_0m12s_R36.png"), readBytes("out/pass 1_0m50s_R36.png"));
}

// Several recordings in processes side by side: one summary line per picture, every picture
// under a name of its own (the two a.wav give a_0m01s_R36 and its -2), and a recording that
// cannot be read gives exit code 2 without stopping the others.
TEST(DecodeNames, ManyRecordingsInParallelProcessesWriteEveryPictureOnce) {
  InTempDir dir;
  fs::create_directories("sub");
  for (const char* name : {"a.wav", "b.wav", "c.wav", "sub/a.wav"}) writeRobot36(name);
  struct Case {
    const char* arguments;
    int status;
    std::initializer_list<const char*> pictures;
  };
  const Case cases[] = {
      {"decode a.wav b.wav c.wav sub/a.wav -j 3 --names offset -o offset", 0,
       {"a_0m01s_R36.png", "a_0m01s_R36-2.png", "b_0m01s_R36.png", "c_0m01s_R36.png"}},
      {"decode a.wav b.wav missing.wav c.wav sub/a.wav -j 2 -o numbered", 2,
       {"rx_001.png", "rx_002.png", "rx_003.png", "rx_004.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    EXPECT_EQ(runTool(".", c.arguments, output), c.status) << output;
    const std::string folder = c.status == 0 ? "offset" : "numbered";
    int lines = 0;
    for (std::size_t at = 0; (at = output.find(" rows  ", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 4) << output;
    for (const char* name : c.pictures) {
      EXPECT_EQ(readPng(folder + "/" + name).height, 240) << name;
      EXPECT_NE(output.find(folder + "/" + name + "  from "), std::string::npos) << name << "\n" << output;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
  }
}

}  // namespace
}  // namespace quelm::testing
