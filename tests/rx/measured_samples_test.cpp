// The frequency-measuring input's samples: a steady tone becomes the level of its true half
// period, in every mode, whatever the mode's periodCorrection (which makes up for the edge
// timing's rounded-down divisor and has nothing to make up for here).
#include <gtest/gtest.h>

#include <cmath>

#include "decode_helpers.h"
#include "platform/virtual_counter.h"
#include "rx/level_table.h"
#include "rx/receiver_state.h"

namespace quelm::testing {
namespace {

TEST(MeasuredSamples, SteadyToneGivesTheLevelOfItsHalfPeriod) {
  const double ppm = platform::PlatformSettings{}.clockCorrectionPpm;
  for (int mode : {0, 11, 22}) {
    for (double hz : {1500.0, 1900.0, 2300.0}) {
      resetStation(mode);
      ToneWriter w(48000, 0.5);
      w.tone(hz, 0.5);
      receiveSamples(std::move(w.samples()), 48000, StationClock{ppm, false}, platform::Demodulator::Frequency);
      const double halfPeriod = platform::kCountsPerSecond * (1 + ppm * 1e-6) / (2 * hz);
      const int want = kLevelTable[static_cast<std::size_t>(std::lround(halfPeriod) - kLevelTableFirst)];
      EXPECT_NEAR(receiver().demod.rawLevel, want, 4) << "mode " << mode << ", " << hz << " Hz";
      EXPECT_NEAR(receiver().demod.filteredLevel, want, 4) << "mode " << mode << ", " << hz << " Hz";
    }
  }
}

}  // namespace
}  // namespace quelm::testing
