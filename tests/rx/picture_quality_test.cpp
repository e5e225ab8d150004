// Picture quality against noise for each demodulator, on a photo the receiver was not tuned on
// (white noise, SNR in 3 kHz), and the VIS header found in noise. The thresholds lie about a
// decibel below what the receiver gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"

namespace quelm::testing {
namespace {

using platform::Demodulator;

struct Quality {
  int mode;
  double snrDb;  // infinite: clean
  Demodulator demodulator;
  double minPsnr;
};

void PrintTo(const Quality& q, std::ostream* out) {
  *out << "mode " << q.mode << " at " << q.snrDb << " dB, "
       << (q.demodulator == Demodulator::Frequency ? "frequency" : "edge timing");
}

class PictureQuality : public ::testing::TestWithParam<Quality> {};

// The receiver waits in the signal's mode, with F-Run as a VIS switch to it leaves it.
TEST_P(PictureQuality, AboveItsFloor) {
  const Quality q = GetParam();
  static const TestPicture photo = coffeePhoto();
  resetStation(q.mode);
  if (modeDescriptor(q.mode).forceFreeRun == 0) workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
  SignalOptions o{11025};
  o.snrDb = q.snrDb;
  o.seed = 3;
  PictureCollector c = receiveSamples(sstvSignal(q.mode, photo, o), 11025, {}, q.demodulator);
  ASSERT_EQ(c.pictures().size(), 1u);
  const double psnr = pictureQuality(c.pictures()[0].pixels, photo, q.mode >= 20 ? 236 : 256);
  std::printf("mode %d at %.0f dB: PSNR %.2f dB\n", q.mode, q.snrDb, psnr);
  EXPECT_GT(psnr, q.minPsnr);
}

constexpr double kClean = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Standard, PictureQuality,
    ::testing::Values(Quality{0, kClean, Demodulator::Frequency, 29.5}, Quality{0, 10, Demodulator::Frequency, 21.5},
                      Quality{0, 6, Demodulator::Frequency, 17.5}, Quality{11, kClean, Demodulator::Frequency, 30.7},
                      Quality{11, 10, Demodulator::Frequency, 21.4}, Quality{12, kClean, Demodulator::Frequency, 28.7},
                      Quality{12, 10, Demodulator::Frequency, 21.8}, Quality{22, kClean, Demodulator::Frequency, 26.5},
                      Quality{22, 10, Demodulator::Frequency, 16.8}, Quality{22, 6, Demodulator::Frequency, 13.5},
                      Quality{23, kClean, Demodulator::Frequency, 26}));
INSTANTIATE_TEST_SUITE_P(Original, PictureQuality,
                         ::testing::Values(Quality{0, kClean, Demodulator::EdgeTiming, 29},
                                           Quality{0, 10, Demodulator::EdgeTiming, 20.8},
                                           Quality{11, kClean, Demodulator::EdgeTiming, 25.3},
                                           Quality{12, kClean, Demodulator::EdgeTiming, 23.7},
                                           Quality{22, kClean, Demodulator::EdgeTiming, 26.8},
                                           Quality{22, 10, Demodulator::EdgeTiming, 16}));

// The header of Martin M1 and Robot 36 at 6 dB SNR, for eight noise seeds: the receiver waits in
// Robot 36 b/w with VIS switching on and must switch to the signal's mode every time.
TEST(VisInNoise, FoundAtSixDecibels) {
  static const TestPicture photo = coffeePhoto();
  for (int mode : {0, 22}) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      resetStation(19);
      receiveSamples(headerInNoise(mode, photo, 11025, 6, seed), 11025);
      EXPECT_EQ(workingConfig().currentMode, mode) << "mode " << mode << ", seed " << seed;
    }
  }
}

}  // namespace
}  // namespace quelm::testing
