// Every picture mode through quelm-tool encode and quelm-tool decode: the received picture is
// the TX window as it was sent (the picture fitted into it, with the header label), straight and
// in place, above a PSNR threshold per mode.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "files/imaging.h"
#include "files/picture_loader.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "modes/mode_table.h"
#include "picture_match.h"
#include "temp_dir.h"
#include "test_display.h"
#include "test_picture.h"
#include "tool_run.h"
#include "tx/header_label.h"

namespace quelm::testing {
namespace {

struct RoundTrip {
  int mode;
  double minPsnr;  // dB, about 2 dB below what the receiver gives at 11,025 samples a second
};

void PrintTo(const RoundTrip& r, std::ostream* out) { *out << "mode " << r.mode; }

// What the TX window shows when the picture goes out: the picture fitted into 319 x 256 by the
// station's loader, then the header label of the default configuration.
std::vector<uint32_t> sentWindow(const std::string& picture, int mode) {
  EXPECT_TRUE(openTestDisplay(0x112, 32));
  resetConfigState();
  configRecord() = defaultStationConfig();
  copyOutConfig();
  workingConfig().callsign = configRecord().callsign;
  RegisterFilters();
  EXPECT_EQ(loadPicture(picture.c_str(), nullptr, kTxWindowX).result, 1);
  drawHeaderLabel(mode);
  std::vector<uint32_t> window;
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) window.push_back(GetPixel(x, pictureScreenRow(y)));
  return window;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, ReceivedPictureIsTheSentWindowStraight) {
  const RoundTrip p = GetParam();
  InTempDir dir;
  writeBytes("QUELM.INI", "on_air = standard\n");
  const TestPicture scene = naturalScene();
  std::vector<uint32_t> pixels;
  for (const Rgb& c : scene.pixels) pixels.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  writeBmp("scene.bmp", scene.width, scene.height, pixels);

  std::string output;
  ASSERT_EQ(runTool(dir.path(), "encode scene.bmp -m " + std::to_string(p.mode) + " -o tx.wav --rate 11025", output), 0)
      << output;
  ASSERT_EQ(runTool(dir.path(), "decode tx.wav -o rx", output), 0) << output;
  const Png received = readPng("rx/rx_001.png");
  ASSERT_GT(received.width, 0) << output;
  EXPECT_FALSE(std::filesystem::exists("rx/rx_002.png")) << output;

  // The rows every mode sends, a few in from the edges; the Robot modes start below row 13.
  const int firstRow = p.mode >= 16 ? 20 : 6, lastRow = 249, third = (lastRow - firstRow) / 3;
  const std::vector<uint32_t> sent = sentWindow("scene.bmp", p.mode);
  const bool monochrome = modeDescriptor(p.mode).scanType == kScanLuminance;
  const Match whole = bestMatch(received, sent, firstRow, lastRow, monochrome);
  const Match top = bestMatch(received, sent, firstRow, firstRow + third, monochrome);
  const Match bottom = bestMatch(received, sent, lastRow - third, lastRow, monochrome);
  RecordProperty("psnr", std::to_string(whole.psnr));
  std::printf("mode %d: PSNR %.1f dB, shifted %d columns and %d rows\n", p.mode, whole.psnr, whole.dx, whole.dy);
  EXPECT_GT(whole.psnr, p.minPsnr);
  // Straight: the top and the bottom third lie the same way (to the pixel the smooth scene
  // allows). Where the receiver places the picture is its own business.
  EXPECT_LE(std::abs(top.dx - bottom.dx), 1) << "slanted";
  const int lineStep = modeDescriptor(p.mode).lineCount <= 128 ? 2 : 1;  // such lines are stored twice
  EXPECT_LE(std::abs(top.dy - bottom.dy), lineStep) << "rows lost or doubled";
}

INSTANTIATE_TEST_SUITE_P(
    EveryPictureMode, RoundTripTest,
    ::testing::Values(RoundTrip{0, 28}, RoundTrip{1, 26}, RoundTrip{2, 25}, RoundTrip{3, 24}, RoundTrip{4, 22},
                      RoundTrip{5, 25}, RoundTrip{6, 28}, RoundTrip{7, 22}, RoundTrip{8, 25}, RoundTrip{9, 24},
                      RoundTrip{10, 30}, RoundTrip{11, 33}, RoundTrip{12, 29}, RoundTrip{13, 27}, RoundTrip{14, 25.8},
                      RoundTrip{15, 35.5}, RoundTrip{16, 24}, RoundTrip{17, 21}, RoundTrip{18, 22}, RoundTrip{19, 28},
                      RoundTrip{20, 21}, RoundTrip{21, 22}, RoundTrip{22, 24}, RoundTrip{23, 25}),
    [](const ::testing::TestParamInfo<RoundTrip>& param) { return "Mode" + std::to_string(param.param.mode); });

}  // namespace
}  // namespace quelm::testing
