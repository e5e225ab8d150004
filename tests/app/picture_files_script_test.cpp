// End to end at the headless station: a JPEG photo loaded into the TX window through the load
// screen, sent into a WAV file, received from it, and saved with F5 as a BMP.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/station_config.h"
#include "temp_dir.h"
#include "test_picture.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

// A 640 x 480 photograph: the natural scene stretched twice.
void writePhoto(const std::string& path) {
  const TestPicture scene = naturalScene();
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const Rgb& c = scene.at(x / 2, y * 256 / 480);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 640, 480, 24, 640 * 3, SDL_PIXELFORMAT_RGB24);
  ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0);
  SDL_FreeSurface(s);
}

// The PSNR in dB of `got` (319 x 256) against the TX window of `shot`, over the picture rows the
// photo fills, at the best shift of up to two pixels and rows.
double windowPsnr(const Png& got, const Png& shot) {
  double best = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      double sum = 0;
      int n = 0;
      for (int y = 20; y < 245; ++y)
        for (int x = 8; x < 310; ++x) {
          const uint32_t a = got.at(x, y), b = shot.at(x + dx, 182 + y + dy);
          for (int k = 0; k < 24; k += 8) {
            const double d = double((a >> k) & 0xFF) - double((b >> k) & 0xFF);
            sum += d * d;
            ++n;
          }
        }
      best = std::max(best, 10 * std::log10(255.0 * 255.0 / (sum / n)));
    }
  return best;
}

TEST(PictureFilesScript, APhotoGoesOutThroughTheLoadScreenAndComesBackThroughFastSave) {
  InTempDir dir;
  const fs::path here = fs::canonical(dir.path());
  fs::create_directories(here / "photos");
  writePhoto((here / "photos" / "Holiday Photo.jpg").string());
  StationConfig config = defaultStationConfig();
  std::strcpy(config.callsign.data(), "DL1ABC");
  config.fields.stationFlags = static_cast<uint16_t>((config.fields.stationFlags & 0x07FF) | 1 << kSaveOptionShift |
                                                     6 << kSaveFormatShift);  // fast save, BMP
  std::strcpy(config.fields.loadPath.data(), here.c_str());
  std::strcpy(config.fields.savePath.data(), here.c_str());
  const auto bytes = encodeStationConfig(config);
  writeBytes(here / kConfigFileName, std::string(bytes.begin(), bytes.end()));
  std::ofstream(here / "QUELM.INI") << "audio_output_rate = 11025\n";
  // The start folder lists the drives entry, ".." and PHOTOS; PHOTOS lists the photo third.
  std::ofstream(here / "send.txt") << "key L\nkey Down\nkey Down\nkey Return\nkey Down\nkey Down\nkey Return\n"
                                      "key T\nshot sent.png\n";
  std::ofstream(here / "receive.txt") << "key R\nwait-input\nkey F5\nshot received.png\n";

  std::string output;
  ASSERT_EQ(runTool(here.string(), "script send.txt --audio-out tx.wav --shots shots", output), 0) << output;
  ASSERT_TRUE(fs::exists(here / "tx.wav"));
  ASSERT_EQ(runTool(here.string(), "script receive.txt --audio-in tx.wav --shots shots", output), 0) << output;
  ASSERT_TRUE(fs::exists(here / "PIC_0001.BMP"));
  EXPECT_FALSE(fs::exists(here / "photos" / "PIC_0001.BMP"));

  const Png saved = readPng((here / "PIC_0001.BMP").string());
  const Png sent = readPng((here / "shots" / "sent.png").string());
  ASSERT_EQ(saved.width, 319);
  ASSERT_EQ(saved.height, 256);
  ASSERT_EQ(sent.width, 640);
  const double psnr = windowPsnr(saved, sent);
  std::printf("saved RX picture against the TX window: PSNR %.1f dB\n", psnr);
  EXPECT_GT(psnr, 25.0);
  // The photo keeps its shape: grey below it in the TX window (the header label covers the top).
  EXPECT_EQ(sent.at(160, 182 + 254), 0x808080u);
}

}  // namespace
}  // namespace quelm::testing
