// The PD modes in the tools: quelm-tool encode -m PD120 sends a picture file at the mode's own
// size on the published line period, as the independent reference decoder takes an exact signal
// of it; quelm-tool decode writes the whole picture; quelm-tool modes lists the PD modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "modes/further_modes.h"
#include "natural_photos.h"
#include "reference_decoder.h"
#include "sstv_signal.h"
#include "temp_dir.h"
#include "test_picture.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;  // the reference decoder's own noise at 11,025 Hz would hide a difference
constexpr int kPd120 = 29;

TEST(PdTools, EncodedPd120AsGoodAsAnExactSignalOnThePublishedPeriod) {
  InTempDir dir;
  const TestPicture photo = naturalPhoto("chelsea", 640, 496);
  std::vector<uint32_t> pixels;
  for (const Rgb& c : photo.pixels) pixels.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  writeBmp("photo.bmp", 640, 496, pixels);
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode photo.bmp -m PD120 -o tx.wav --rate 48000", output), 0) << output;

  const ReferenceDecoding sent = referenceDecode(readSoundFile("tx.wav"), kRate, kPd120);
  const ReferenceDecoding exact = referenceDecode(sstvSignal(kPd120, photo, SignalOptions{kRate}), kRate, kPd120);
  const double sentPsnr = picturePsnr(sent.picture, photo, 2, 493), exactPsnr = picturePsnr(exact.picture, photo, 2, 493);
  const double ppm = (sent.linePeriodMs / 508.48 - 1) * 1e6;
  std::printf("PD120 sent %.2f dB, exact %.2f dB at the reference decoder; line period %.5f ms (%+.3f ppm)\n",
              sentPsnr, exactPsnr, sent.linePeriodMs, ppm);
  EXPECT_GT(sentPsnr, exactPsnr - 0.5);
  EXPECT_NEAR(ppm, 0, 1);

  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o rx", output), 0) << output;
  const Png received = readPng("rx/rx_001.png");
  EXPECT_EQ(received.width, 640);
  EXPECT_EQ(received.height, 496);
  EXPECT_NE(output.find(" 496 rows "), std::string::npos) << output;  // the whole picture's, not the view's
}

TEST(PdTools, ModesListsThePdModesOnlyWithTheStandardSetting) {
  InTempDir dir;
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "modes", output), 0) << output;
  for (const char* name : {"PD50", "PD90", "PD120", "PD160", "PD180", "PD240", "PD290"})
    EXPECT_NE(output.find(name), std::string::npos) << name;
  EXPECT_NE(output.find("508.4800"), std::string::npos) << output;
  writeBytes("QUELM.INI", "on_air = original\n");
  ASSERT_EQ(runTool(dir.path(), "modes", output), 0) << output;
  EXPECT_EQ(output.find("PD"), std::string::npos) << output;
  for (const char* command : {"encode " QUELM_TEST_DATA "/photos/rocket.png -m PD120 -o tx.wav", "decode tx.wav --mode PD120"}) {
    EXPECT_EQ(runTool(dir.path(), command, output), 2) << command << ": " << output;
    EXPECT_NE(output.find("unknown mode \"PD120\""), std::string::npos) << command << ": " << output;
  }
}

}  // namespace
}  // namespace quelm::testing
