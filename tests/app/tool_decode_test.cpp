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
