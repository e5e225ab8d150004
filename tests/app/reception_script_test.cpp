// Reception at the headless station from recordings, driven by key files: what the operator sees
// after R, H, T and M, and which pictures reach the received-pictures stack.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sstv_signal.h"
#include "temp_dir.h"
#include "test_picture.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

constexpr const char* kFirstStart = "type dl1xyz\nkey Return\n";

bool whitish(uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0; }

// The pixels of the mode field, where the current mode's name is written.
std::vector<uint32_t> modeField(const Png& shot) {
  std::vector<uint32_t> out;
  for (int y = 8; y < 24; ++y)
    for (int x = 60; x < 205; ++x) out.push_back(shot.at(x, y));
  return out;
}

// The recording plays on like a radio. Robot 36 chosen with M while an M4 recording plays is the
// mode T sends and the mode shown to the end: a recording started again at every R would bring
// its M4 header back after M, after T and after H, and switch the station to M4.
TEST(ReceptionScript, ARecordingPlaysOnAcrossMTAndH) {
  TempDir dir;
  std::vector<float> recording = sstvSignal(3, colourBars(), {.sampleRate = 8000});
  recording.resize(recording.size() + 60 * 8000);
  ASSERT_TRUE(writeWav((dir.path() / "m4.wav").string(), recording, 8000));
  std::string keys = std::string(kFirstStart) + "key R\nwait 32\nkey M\nkey Home\n";
  for (int i = 0; i < 22; ++i) keys += "key Down\n";
  keys += "key Return\nwait 3\nshot chosen.png\nkey T\nkey H\nwait 5\nkey R\nwait-input\nshot end.png\n";
  std::ofstream(dir.path() / "keys.txt") << keys;
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "script keys.txt --audio-in m4.wav --audio-out tx.wav --shots shots", output), 0)
      << output;

  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o sent", output), 0) << output;
  EXPECT_NE(output.find("R36 "), std::string::npos) << output;
  const Png chosen = readPng((dir.path() / "shots" / "chosen.png").string());
  const Png end = readPng((dir.path() / "shots" / "end.png").string());
  ASSERT_GT(end.width, 0);
  EXPECT_EQ(modeField(end), modeField(chosen));
}

// A Robot 36 picture followed by silence reaches the stack, as sent by the station's own encoder
// and in the published line count.
TEST(ReceptionScript, ARobot36PictureFollowedBySilenceIsStacked) {
  TempDir dir;
  writeBmp((dir.path() / "bars.bmp").string(), 320, 256, [] {
    std::vector<uint32_t> pixels;
    const TestPicture bars = colourBars();
    for (const Rgb& p : bars.pixels) pixels.push_back(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
    return pixels;
  }());
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode bars.bmp -m R36 -o own.wav --rate 11025", output), 0) << output;
  int rate = 0;
  std::vector<float> own = readSoundFile((dir.path() / "own.wav").string(), rate);
  own.resize(own.size() + 3 * static_cast<std::size_t>(rate));
  ASSERT_TRUE(writeWav((dir.path() / "own.wav").string(), own, rate));
  ASSERT_TRUE(writeWav((dir.path() / "published.wav").string(),
                       sstvSignal(22, colourBars(), {.sampleRate = 11025, .tailSeconds = 3}), 11025));
  std::ofstream(dir.path() / "keys.txt") << kFirstStart << "key R\nwait-input\nwait 30\nshot rx.png\n";

  for (const char* recording : {"own.wav", "published.wav"}) {
    std::filesystem::remove(dir.path() / "mode_def.cfg");
    ASSERT_EQ(runTool(dir.path(), std::string("script keys.txt --audio-in ") + recording + " --shots shots", output), 0)
        << output;
    const Png shot = readPng((dir.path() / "shots" / "rx.png").string());
    ASSERT_GT(shot.width, 0);
    EXPECT_TRUE(whitish(shot.at(366, 125))) << recording << ": the picture's thumbnail in the stack slot";
  }
}

}  // namespace
}  // namespace quelm::testing
