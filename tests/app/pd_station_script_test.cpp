// End to end at the headless station in a PD mode: a PD 180 picture received by its VIS header is
// shown in the RX window and stacked fitted, saved whole (the automatic PNG, fast save's and the
// save screen's JPEG), and the session leaves mode_def.cfg in its layout with the PD mode kept in
// QUELM.INI for the next start.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "natural_photos.h"
#include "pixels/area_average.h"
#include "reference_decoder.h"
#include "sstv_signal.h"
#include "temp_dir.h"
#include "test_picture.h"
#include "tool_run.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 11025;
constexpr int kPd180 = 31;

// A station that has started before, with fast save on in JPEG high quality.
void writeStationConfig() {
  StationConfig config = defaultStationConfig();
  std::strcpy(config.callsign.data(), "DL1ABC");
  config.fields.stationFlags =
      static_cast<uint16_t>((config.fields.stationFlags & 0x07FF) | 1 << kSaveOptionShift | 2 << kSaveFormatShift);
  std::strcpy(config.fields.savePath.data(), fs::current_path().c_str());
  std::strcpy(config.fields.loadPath.data(), fs::current_path().c_str());
  const auto bytes = encodeStationConfig(config);
  writeBytes(kConfigFileName, std::string(bytes.begin(), bytes.end()));
}

TestPicture asPicture(const Png& png) {
  TestPicture p;
  p.width = png.width;
  p.height = png.height;
  p.pixels.resize(static_cast<std::size_t>(png.width * png.height));
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    const uint32_t c = png.pixels[i];
    p.pixels[i] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
  }
  return p;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PdStationScript, Pd180IsShownAndStackedFittedAndSavedWhole) {
  InTempDir dir;
  writeStationConfig();
  writeBytes("QUELM.INI", "on_air = standard\n");
  const TestPicture photo = naturalPhoto("astronaut", 640, 496);
  ASSERT_TRUE(writeWav("pd180.wav", sstvSignal(kPd180, photo, SignalOptions{kRate}), kRate));
  std::ofstream("keys.txt") << "key R\nwait-input\nshot received.png\nkey F5\nkey S\nkey End\nkey Return\nshot saved.png\n";
  std::string output;
  ASSERT_EQ(runTool(".", "script keys.txt --shots shots --audio-in pd180.wav", output), 0) << output;

  // Saved whole: the automatic PNG and both JPEGs are 640 x 496 pictures of the photo.
  std::vector<std::string> autosaved;
  for (const auto& e : fs::directory_iterator("received"))
    if (e.path().extension() == ".png") autosaved.push_back(e.path().string());
  ASSERT_EQ(autosaved.size(), 1u) << output;
  EXPECT_NE(autosaved[0].find("_PD180.png"), std::string::npos) << autosaved[0];
  const Png whole = readPng(autosaved[0]);
  ASSERT_EQ(whole.width, 640);
  ASSERT_EQ(whole.height, 496);
  EXPECT_GT(picturePsnr(asPicture(whole), photo, 2, 493), 31);
  for (const char* jpeg : {"PIC_0001.JPG", "PIC_0002.JPG"}) {
    const Png saved = readPng(jpeg);
    EXPECT_EQ(saved.width, 640) << jpeg << "\n" << output;
    EXPECT_EQ(saved.height, 496) << jpeg;
    if (saved.width == 640) {
      EXPECT_GT(picturePsnr(asPicture(saved), asPicture(whole), 2, 493), 30) << jpeg;
    }
  }

  // Shown fitted: the RX window is the whole picture area-averaged to 319 x 256.
  const Png screen = readPng("shots/received.png");
  ASSERT_EQ(screen.width, 640);
  std::vector<uint8_t> rgb;
  for (uint32_t c : whole.pixels) rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  std::vector<uint8_t> fitted(319 * 256 * 3);
  ASSERT_TRUE(areaAverage(rgb.data(), 640, 496, 640 * 3, fitted.data(), 319, 256, 319 * 3));
  int differing = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 319; ++x) {
      const uint32_t s = screen.at(321 + x, 182 + y);
      const uint8_t* f = &fitted[static_cast<std::size_t>((y * 319 + x) * 3)];
      differing += (s >> 16 & 0xFF) != f[0] || (s >> 8 & 0xFF) != f[1] || (s & 0xFF) != f[2];
    }
  EXPECT_EQ(differing, 0);

  // Stacked fitted: the stack kept at exit holds the 320 x 256 view.
  const Png stacked = readPng("RX_STACK/STACK_01.PNG");
  ASSERT_EQ(stacked.width, 320);
  ASSERT_EQ(stacked.height, 256);
  EXPECT_EQ(stacked.at(100, 100), screen.at(421, 282));

  // mode_def.cfg keeps its layout and its station mode; QUELM.INI keeps PD 180, which the next
  // start takes (its exit leaves it so).
  EXPECT_EQ(fs::file_size(kConfigFileName), kConfigBytes);
  const std::string cfg = readBytes(kConfigFileName);
  StationConfig stored = decodeStationConfig(reinterpret_cast<const uint8_t*>(cfg.data()));
  EXPECT_EQ(repairStationConfig(stored), 0);
  EXPECT_EQ(stored.fields.currentMode, 0);
  EXPECT_NE(fileText("QUELM.INI").find("current_further_mode = PD180"), std::string::npos) << fileText("QUELM.INI");
  std::ofstream("again.txt") << "shot again.png\n";
  ASSERT_EQ(runTool(".", "script again.txt --shots shots", output), 0) << output;
  EXPECT_NE(fileText("QUELM.INI").find("current_further_mode = PD180"), std::string::npos);
  EXPECT_EQ(fileText("QUELM.INI").find("on_air = standard"), 0u);
}

// A clock calibration made in PD 120 is kept in QUELM.INI beside the current mode and is back
// at the next start (an exit that had not taken it would empty the line); Ctrl-D, the built-in
// timing, empties it again. mode_def.cfg keeps its layout throughout.
TEST(PdStationScript, APdCalibrationIsKeptAcrossRestarts) {
  InTempDir dir;
  writeStationConfig();
  writeBytes("QUELM.INI", "on_air = standard\ncurrent_further_mode = PD120\n");
  std::ofstream("calibrate.txt") << "key H\nkey F1\nkey Return\nkey Up\nkey Up\nkey Up\nkey Ctrl-Return\n";
  std::string output;
  ASSERT_EQ(runTool(".", "script calibrate.txt", output), 0) << output;
  // Three columns over the window lengthen PD 120's scan by 453 x 3 x 640 / (319 x 4 x 248) counts.
  EXPECT_NE(fileText("QUELM.INI").find("further_mode_timing = PD120 453 377\n"), std::string::npos)
      << fileText("QUELM.INI");

  std::ofstream("nothing.txt") << "key H\n";
  ASSERT_EQ(runTool(".", "script nothing.txt", output), 0) << output;
  EXPECT_NE(fileText("QUELM.INI").find("further_mode_timing = PD120 453 377\n"), std::string::npos)
      << fileText("QUELM.INI");

  std::ofstream("default.txt") << "key H\nkey F1\nkey Return\nkey Ctrl-D\n";
  ASSERT_EQ(runTool(".", "script default.txt", output), 0) << output;
  EXPECT_EQ(fileText("QUELM.INI").find("further_mode_timing = PD120"), std::string::npos) << fileText("QUELM.INI");
  EXPECT_NE(fileText("QUELM.INI").find("current_further_mode = PD120"), std::string::npos);
  EXPECT_EQ(fs::file_size(kConfigFileName), kConfigBytes);
}

}  // namespace
}  // namespace quelm::testing
