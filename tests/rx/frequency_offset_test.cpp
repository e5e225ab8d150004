// A mistuned radio (on_air = standard): the receiver measures the offset on the sync pulses and
// the VIS header and takes it off, so that a signal up to 100 Hz off comes out as well as the
// tuned one, and the offset it measured is told with each picture.
#include <gtest/gtest.h>

#include <cmath>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "rx/robot_colour_levels.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;
constexpr int kFastRate = 48000;

struct Received {
  double psnr;
  double offsetHz;
};

// The receiver waits in the signal's mode with F-Run as a VIS switch leaves it; a Robot picture
// is received in the levels detected, or in `levels`.
Received receive(int mode, const TestPicture& photo, double offsetHz, double snrDb, int rate = kRate,
                 RobotLevels levels = RobotLevels::Auto) {
  resetStation(mode);
  if (modeDescriptor(mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
  SignalOptions o{rate};
  o.offsetHz = offsetHz;
  o.snrDb = snrDb;
  o.seed = 5;
  PictureCollector c;
  HeadlessReception settings;
  settings.robotLevels = levels;
  receiveHeadless(std::make_unique<MemorySource>(sstvSignal(mode, photo, o), rate), settings, c);
  if (c.pictures().size() != 1) return {0, NAN};
  return {alignedPsnr(receivedRgb(c.pictures()[0]), photo, std::min(256, int{modeDescriptor(mode).lineCount})),
          c.pictures()[0].offsetHz};
}

TEST(FrequencyOffset, HundredHertzOffCostsLessThanADecibel) {
  for (const char* name : {"chelsea", "ihc"}) {
    const TestPicture photo = testPhoto(name);
    for (int mode : {0, 22})
      for (double snr : {double{INFINITY}, 10.0}) {
        const Received tuned = receive(mode, photo, 0, snr);
        EXPECT_NEAR(tuned.offsetHz, 0, 15) << name << ", mode " << mode << " at " << snr << " dB, tuned";
        for (double offset : {-100.0, -50.0, 50.0, 100.0}) {
          const Received off = receive(mode, photo, offset, snr);
          const auto where = ::testing::Message() << name << ", mode " << mode << " at " << snr << " dB, " << offset << " Hz";
          EXPECT_GT(off.psnr, tuned.psnr - 1) << where;
          EXPECT_NEAR(off.offsetHz, offset, 15) << where;
        }
      }
  }
}

// At 48,000 samples a second the input's low rate is 12,000 a second, where the mixing image of
// a 1200 Hz sync pulse beats at a fifth of it: the offset must still be read to within a hertz
// or so, tuned or not, and the picture must not leave the tuned one behind.
TEST(FrequencyOffset, MeasuredWithinAHertzAt48kHz) {
  for (const char* name : {"chelsea", "ihc"}) {
    const TestPicture photo = testPhoto(name);
    for (int mode : {0, 22})
      for (double offset : {-100.0, -25.0, 0.0, 50.0}) {
        const Received r = receive(mode, photo, offset, INFINITY, kFastRate);
        EXPECT_NEAR(r.offsetHz, offset, 1.5) << name << ", mode " << mode << ", " << offset << " Hz";
      }
  }
}

// On a clean signal the sharp window of M1 must keep the tones' mixing image out wherever the
// tuning moves it (chelsea, 100 Hz high, lost 1.2 dB when it did not). At 10 dB
// the Robot levels detected on chelsea fall either way with the noise, tuned or not (up to
// 1.2 dB apart): the Robot pictures in noise are received in the levels sent.
TEST(FrequencyOffset, HundredHertzOffCostsLessThanADecibelAt48kHz) {
  for (const char* name : {"chelsea", "ihc", "rocket"}) {
    const TestPicture photo = testPhoto(name);
    for (int mode : {0, 22})
      for (double snr : {double{INFINITY}, 10.0}) {
        const RobotLevels levels = std::isinf(snr) ? RobotLevels::Auto : RobotLevels::Full;
        const double tuned = receive(mode, photo, 0, snr, kFastRate, levels).psnr;
        for (double offset : {-100.0, -50.0, 50.0, 100.0})
          EXPECT_GT(receive(mode, photo, offset, snr, kFastRate, levels).psnr, tuned - 1)
              << name << ", mode " << mode << " at " << snr << " dB, " << offset << " Hz";
      }
  }
}

}  // namespace
}  // namespace quelm::testing
