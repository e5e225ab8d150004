// The PD modes: independent signals (the generator in the published timings) received by their
// VIS header into pictures of the mode's own size, their fitted view, and their quality on
// natural photos (white noise, SNR in 3 kHz). The floors lie about a decibel below what the
// receiver gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "natural_photos.h"
#include "pixels/area_average.h"
#include "platform/settings.h"
#include "reference_decoder.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

struct PdCase {
  int mode;
  const char* photo;
  double snrDb;
  double minPsnr;
};

void PrintTo(const PdCase& c, std::ostream* out) { *out << modeShortName(c.mode) << " of " << c.photo << " at " << c.snrDb << " dB"; }

class PdReception : public ::testing::TestWithParam<PdCase> {};

// The receiver waits in Martin M1 with VIS switching on; every PD signal switches it and comes
// out whole at its own size.
TEST_P(PdReception, DecodesByItsVisAtFullSize) {
  const PdCase c = GetParam();
  const int w = modePictureWidth(c.mode), h = modePictureHeight(c.mode);
  const TestPicture photo = naturalPhoto(c.photo, w, h);
  resetStation(0);
  SignalOptions o{kRate};
  o.snrDb = c.snrDb;
  o.seed = 3;
  PictureCollector got = receiveSamples(sstvSignal(c.mode, photo, o), kRate);
  ASSERT_EQ(got.pictures().size(), 1u);
  const ReceivedPicture& p = got.pictures()[0];
  EXPECT_EQ(p.mode, c.mode);
  ASSERT_EQ(p.full.width, w);
  ASSERT_EQ(p.full.height, h);
  EXPECT_EQ(p.full.rows, h);
  const double psnr = picturePsnr(fullPicture(p), photo, 2, h - 3);
  std::printf("%s of %s at %.0f dB: PSNR %.2f dB\n", modeShortName(c.mode), c.photo, c.snrDb, psnr);
  EXPECT_GT(psnr, c.minPsnr);
}

constexpr double kClean = INFINITY;

INSTANTIATE_TEST_SUITE_P(EveryMode, PdReception,
                         ::testing::Values(PdCase{27, "chelsea", kClean, 31}, PdCase{28, "ihc", kClean, 31},
                                           PdCase{29, "coffee", kClean, 31}, PdCase{30, "rocket", kClean, 31},
                                           PdCase{31, "astronaut", kClean, 31}, PdCase{32, "chelsea", kClean, 31},
                                           PdCase{33, "ihc", kClean, 31}));
INSTANTIATE_TEST_SUITE_P(Quality, PdReception,
                         ::testing::Values(PdCase{28, "astronaut", kClean, 33.5}, PdCase{28, "rocket", kClean, 35.5},
                                           PdCase{29, "chelsea", kClean, 36}, PdCase{29, "ihc", kClean, 33},
                                           PdCase{29, "rocket", kClean, 32}, PdCase{28, "coffee", 10, 17.5},
                                           PdCase{28, "chelsea", 10, 17}, PdCase{29, "astronaut", 10, 15.3},
                                           PdCase{29, "coffee", 10, 15.6}, PdCase{29, "ihc", 10, 14.8}));

// The RX window's view of a wide picture is the whole picture fitted as the loader fits
// pictures, row for row as it arrives.
TEST(PdReception, FittedViewIsTheAreaAverageOfTheWholePicture) {
  const TestPicture photo = naturalPhoto("rocket", 640, 496);
  resetStation(0);
  PictureCollector got = receiveSamples(sstvSignal(31, photo, SignalOptions{kRate}), kRate);
  ASSERT_EQ(got.pictures().size(), 1u);
  const ReceivedPicture& p = got.pictures()[0];
  EXPECT_EQ(p.rows, 256);
  std::vector<uint8_t> fitted(319 * 256 * 3);
  ASSERT_TRUE(areaAverage(p.full.rgb.data(), 640, 496, 640 * 3, fitted.data(), 319, 256, 319 * 3));
  int differing = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 319; ++x) {
      const Rgb d = decodedPixel(p, x, y);
      const uint8_t* f = &fitted[static_cast<std::size_t>((y * 319 + x) * 3)];
      differing += d.r != f[0] || d.g != f[1] || d.b != f[2];
    }
  EXPECT_EQ(differing, 0);
}

// With on_air = original the station knows its 27 modes only: a PD header is no header.
TEST(PdReception, UnknownWithTheOriginalModes) {
  platform::PlatformSettings& s = platform::platformSettings();
  const std::string kept = s.onAir;
  s.onAir = "original";
  resetStation(0);
  PictureCollector got = receiveSamples(sstvSignal(29, naturalPhoto("coffee", 640, 496), SignalOptions{kRate}), kRate);
  s.onAir = kept;
  for (const ReceivedPicture& p : got.pictures()) EXPECT_FALSE(isFurtherMode(p.mode));
  EXPECT_EQ(workingConfig().currentMode, 0);
}

}  // namespace
}  // namespace quelm::testing
