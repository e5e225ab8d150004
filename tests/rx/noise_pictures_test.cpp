// No pictures of noise (on_air = standard): a picture that had no VIS header and whose lines
// never held a sync track is not kept, while real pictures received with F-Run, without their
// header and in deep noise, still are.
#include <gtest/gtest.h>

#include <random>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 8000;

std::vector<float> whiteNoise(double seconds, unsigned seed) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
  std::mt19937 rng(seed);
  std::normal_distribution<float> noise(0, 0.5f);
  for (float& x : s) x = noise(rng);
  return s;
}

std::size_t picturesKept(std::vector<float> samples, bool followSignal) {
  resetStation(0);
  PictureCollector c;
  HeadlessReception settings;
  settings.followSignal = followSignal;
  receiveHeadless(std::make_unique<MemorySource>(std::move(samples), kRate), settings, c);
  return c.pictures().size();
}

// Ten minutes of noise in which the receiver that does not follow the signal runs two pictures
// free in Martin M1.
TEST(NoisePictures, TenMinutesOfNoiseGiveNone) {
  const std::vector<float> noise = whiteNoise(600, 1);
  EXPECT_GE(picturesKept(noise, false), 1u) << "the noise no longer makes pictures";
  EXPECT_EQ(picturesKept(noise, true), 0u);
}

TEST(NoisePictures, PicturesWithoutHeaderKeptDownToMinusThreeDecibels) {
  const TestPicture photo = testPhoto("rocket");
  for (int mode : {0, 11, 22})
    for (double snr : {10.0, 0.0, -3.0}) {
      resetStation(mode);
      SignalOptions o{kRate};
      o.vis = false;
      o.snrDb = snr;
      o.seed = 2;
      EXPECT_EQ(receiveSamples(sstvSignal(mode, photo, o), kRate).pictures().size(), 1u)
          << "mode " << mode << " at " << snr << " dB";
    }
}

}  // namespace
}  // namespace quelm::testing
