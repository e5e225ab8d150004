// Pictures in white noise of 10 dB SNR in 3 kHz (frequency input, 48 kHz, independent signals of
// the natural photos at the mode's own size): the mean PSNR over three photos of fine texture and
// strong colour. The floors lie a little below what the receiver gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "natural_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;

struct NoisyCase {
  int mode;
  double floorDb;
};

void PrintTo(const NoisyCase& c, std::ostream* out) { *out << modeShortName(c.mode); }

class PicturesInNoise : public ::testing::TestWithParam<NoisyCase> {};

TEST_P(PicturesInNoise, MeanPsnrAtTenDecibels) {
  const NoisyCase c = GetParam();
  const int w = modePictureWidth(c.mode), h = modePictureHeight(c.mode);
  double sum = 0;
  int count = 0;
  for (const char* name : {"astronaut", "chelsea", "coffee"}) {
    const TestPicture photo = naturalPhoto(name, w, h);
    resetStation(c.mode);
    if (modeDescriptor(c.mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    SignalOptions o{kRate};
    o.snrDb = 10;
    o.seed = 3;
    PictureCollector got = receiveSamples(sstvSignal(c.mode, photo, o), kRate);
    ASSERT_EQ(got.pictures().size(), 1u) << name;
    const ReceivedPicture& p = got.pictures()[0];
    const double psnr = p.full.width > 0 ? photoPsnr(fullPicture(p), photo, h) : photoPsnr(p.pixels, photo, std::min(p.rows, h));
    std::printf("%s of %s: %.2f dB\n", modeShortName(c.mode), name, psnr);
    sum += psnr;
    ++count;
  }
  const double mean = sum / count;
  std::printf("%s mean: %.2f dB\n", modeShortName(c.mode), mean);
  EXPECT_GE(mean, c.floorDb);
}

INSTANTIATE_TEST_SUITE_P(TenDecibels, PicturesInNoise,
                         ::testing::Values(NoisyCase{28, 25.5}, NoisyCase{29, 24.2}, NoisyCase{0, 27}, NoisyCase{22, 23.4}));

// A picture of one strong colour: in noise, the first and last columns of the scans, where a
// widened measurement meets the porch and the next scan, keep the colour they have on a clean
// signal (the mean over the rows).
TEST(PicturesInNoise, ScanEndsKeepTheirColour) {
  constexpr int kMode = 29;
  const int w = modePictureWidth(kMode), h = modePictureHeight(kMode);
  TestPicture flat;
  flat.width = w;
  flat.height = h;
  flat.pixels.assign(static_cast<std::size_t>(w * h), Rgb{40, 200, 120});
  auto received = [&](double snrDb) {
    resetStation(kMode);
    workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    SignalOptions o{11025};
    o.snrDb = snrDb;
    o.seed = 3;
    PictureCollector got = receiveSamples(sstvSignal(kMode, flat, o), 11025);
    EXPECT_EQ(got.pictures().size(), 1u);
    return got.pictures().empty() ? TestPicture{} : fullPicture(got.pictures()[0]);
  };
  const TestPicture clean = received(INFINITY), noisy = received(10);
  ASSERT_EQ(noisy.width, w);
  auto columnMean = [&](const TestPicture& p, int x, int channel) {
    double sum = 0;
    for (int y = 8; y < h - 8; ++y) {
      const Rgb c = p.at(x, y);
      sum += channel == 0 ? c.r : channel == 1 ? c.g : c.b;
    }
    return sum / (h - 16);
  };
  for (int channel = 0; channel < 3; ++channel)
    for (int x : {1, 2, 3, 5, w - 6, w - 4, w - 3, w - 2})
      EXPECT_NEAR(columnMean(noisy, x, channel), columnMean(clean, x, channel), 10) << "column " << x << " channel " << channel;
}

}  // namespace
}  // namespace quelm::testing
