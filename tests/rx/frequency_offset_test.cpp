// A mistuned radio (on_air = standard): the receiver measures the offset on the sync pulses and
// the VIS header and takes it off, so that a signal up to 100 Hz off comes out as well as the
// tuned one, and the offset it measured is told with each picture.
#include <gtest/gtest.h>

#include <cmath>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

struct Received {
  double psnr;
  double offsetHz;
};

// The receiver waits in the signal's mode with F-Run as a VIS switch leaves it.
Received receive(int mode, const TestPicture& photo, double offsetHz, double snrDb) {
  resetStation(mode);
  if (modeDescriptor(mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
  SignalOptions o{kRate};
  o.offsetHz = offsetHz;
  o.snrDb = snrDb;
  o.seed = 5;
  PictureCollector c = receiveSamples(sstvSignal(mode, photo, o), kRate);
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

}  // namespace
}  // namespace quelm::testing
