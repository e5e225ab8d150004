// Robot colour received with default settings from independent signals of the natural photos
// (48 kHz, white noise with the SNR in 3 kHz): the mean PSNR over the photos, in full-range and
// studio levels, against the same signal received in the levels forced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "natural_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;

double meanPsnr(int mode, bool studioSent, double snrDb, RobotLevels received) {
  double sum = 0;
  for (const NamedPhoto& photo : naturalPhotos()) {
    resetStation(mode);
    workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    SignalOptions o{kRate};
    o.snrDb = snrDb;
    o.seed = 3;
    o.studioLevels = studioSent;
    HeadlessReception settings;
    settings.robotLevels = received;
    PictureCollector c;
    receiveHeadless(std::make_unique<MemorySource>(sstvSignal(mode, photo.picture, o), kRate), settings, c);
    EXPECT_EQ(c.pictures().size(), 1u) << photo.name;
    if (c.pictures().empty()) return 0;
    sum += photoPsnr(c.pictures()[0].pixels, photo.picture, 240);
  }
  return sum / static_cast<double>(naturalPhotos().size());
}

struct RobotCase {
  int mode;
  bool studio;
  double snrDb;
  double floorDb;        // with the levels detected
  double belowForcedDb;  // how far below the levels forced right it may lie
};

void PrintTo(const RobotCase& c, std::ostream* out) {
  *out << "mode " << c.mode << (c.studio ? " studio" : " full") << " at " << c.snrDb << " dB";
}

class RobotPhotoQuality : public ::testing::TestWithParam<RobotCase> {};

TEST_P(RobotPhotoQuality, DefaultSettingsNearTheLevelsForced) {
  const RobotCase c = GetParam();
  const double detected = meanPsnr(c.mode, c.studio, c.snrDb, RobotLevels::Auto);
  const double forced = meanPsnr(c.mode, c.studio, c.snrDb, c.studio ? RobotLevels::Studio : RobotLevels::Full);
  std::printf("mode %d %s at %.0f dB: %.2f dB detected, %.2f dB forced\n", c.mode, c.studio ? "studio" : "full",
              c.snrDb, detected, forced);
  EXPECT_GE(detected, c.floorDb);
  EXPECT_GE(detected, forced - c.belowForcedDb);
}

// In noise the pixels' averaging keeps the noise from carrying a full-range photo out of the
// studio range as soon as it would: detected, it may lie up to a decibel below forced full range.
INSTANTIATE_TEST_SUITE_P(Photos, RobotPhotoQuality,
                         ::testing::Values(RobotCase{22, false, INFINITY, 29.5, 0.5},
                                           RobotCase{22, true, INFINITY, 29.5, 0.5},
                                           RobotCase{23, false, INFINITY, 29.5, 0.5},
                                           RobotCase{23, true, INFINITY, 29.5, 0.5},
                                           RobotCase{22, false, 10, 23, 1},
                                           RobotCase{22, true, 10, 17, 0.5},
                                           RobotCase{22, true, 20, 24.5, 0.5}));

}  // namespace
}  // namespace quelm::testing
