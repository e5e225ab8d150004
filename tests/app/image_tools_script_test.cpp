// The image tools end to end at the headless station: the colour-bar card from the fill screen, a
// two-line greeting from the text editor and a stroke painted with the pointer, sent into a WAV
// file that quelm-tool decode receives back with all three in it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

int channel(uint32_t c, int k) { return static_cast<int>((c >> (16 - 8 * k)) & 0xFF); }
bool yellow(uint32_t c) { return channel(c, 0) > 180 && channel(c, 1) > 180 && channel(c, 2) < 90; }
bool whiteish(uint32_t c) { return channel(c, 0) > 200 && channel(c, 1) > 200 && channel(c, 2) > 200; }

// PSNR of the received picture against the TX window over rows [y0, y1] and columns [x0, x1], at
// the best shift of up to 3 pixels each way.
double bestPsnr(const Png& received, const Png& shot, int x0, int y0, int x1, int y1) {
  double best = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      double error = 0;
      long n = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          for (int k = 0; k < 3; ++k) {
            const double e = channel(shot.at(x, 182 + y), k) - channel(received.at(x + dx, y + dy), k);
            error += e * e, ++n;
          }
      best = std::max(best, 10 * std::log10(255.0 * 255.0 * static_cast<double>(n) / std::max(error, 1.0)));
    }
  return best;
}

TEST(ImageToolsScript, CardGreetingAndStrokeAreSentAndReceivedBack) {
  TempDir dir;
  std::ofstream(dir.path() / "QUELM.INI") << "audio_input = none\naudio_output_rate = 11025\n";
  std::ofstream(dir.path() / "keys.txt") << "type dl1abc\nkey Return\n"
                                            "key F\nkey Right\nkey Return\n"
                                            "key W\ntype Hello from\nkey Return\ntype DL1ABC 73!\nkey Ctrl-Return\n"
                                            "key P\nmouse-move 40 320\nmouse-down left\nmouse-move 260 380 110\n"
                                            "mouse-up left\nmouse-move 300 250\nkey Esc\n"
                                            "shot tx.png\nkey T\n";
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "script keys.txt --shots shots --audio-out tx.wav", output), 0) << output;
  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o rx", output), 0) << output;
  const Png shot = readPng((dir.path() / "shots" / "tx.png").string());
  const Png received = readPng((dir.path() / "rx" / "rx_001.png").string());
  ASSERT_GT(shot.width, 0);
  ASSERT_GT(received.width, 0) << output;

  // What was sent: yellow letters on the two caption lines left of the yellow bar, and the white
  // stroke from (40, 320) to (260, 380) across the bars left of the white one.
  auto countIn = [](const Png& p, int dy, bool (*test)(uint32_t), int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += test(p.at(x, y + dy));
    return n;
  };
  EXPECT_GT(countIn(shot, 182, yellow, 0, 13, 239, 42), 300) << "first line";
  EXPECT_GT(countIn(shot, 182, yellow, 0, 43, 239, 72), 300) << "second line";
  EXPECT_EQ(countIn(shot, 182, yellow, 0, 100, 239, 250), 0) << "the card itself has no yellow here";
  int strokePixels = 0, strokeReceived = 0;
  for (int t = 5; t <= 105; t += 10) {
    const int x = 40 + 220 * t / 110 - 2, y = 320 + 60 * t / 110 - 2 - 182;
    strokePixels += whiteish(shot.at(x, 182 + y));
    int near = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) near += whiteish(received.at(x + dx, y + dy));
    strokeReceived += near > 0;
  }
  EXPECT_EQ(strokePixels, 11);
  EXPECT_GE(strokeReceived, 10) << "the stroke is missing from the received picture";

  // What was received: the same picture, text, stroke and bars alike.
  EXPECT_GT(countIn(received, 0, yellow, 0, 13, 239, 72), 600) << "the greeting is missing from the received picture";
  EXPECT_GT(bestPsnr(received, shot, 8, 14, 310, 250), 20);
  for (int k = 0; k < 8; ++k) {
    const uint32_t sent = shot.at(40 * k + 20, 182 + 245), got = received.at(40 * k + 20, 245);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(channel(got, c), channel(sent, c), 40) << "bar " << k;
  }
}

}  // namespace
}  // namespace quelm::testing
