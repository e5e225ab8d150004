// The bound by which the sync track and the header search skip their looks: a window of the
// frequency input that reads above a level stays above it for at least the time the bound
// gives, on the harshest signals (jumps between tones beyond both ends of the band, noise),
// held whole by the input (1.2 s).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/frequency_demodulator.h"
#include "rx/measured_tone.h"
#include "sstv_signal.h"

namespace quelm {
namespace {

// Tones of random length (0.2 to 40 ms) that jump between far below and far above the band.
std::vector<float> jumpingTones(int rate, double seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> length(0.0002, 0.040);
  testing::ToneWriter w(rate, 0.5);
  const double hz[] = {500, 1100, 1200, 1900, 2300, 3500};
  std::uniform_int_distribution<int> pick(0, 5);
  for (double t = 0; t < seconds;) {
    const double l = length(random);
    w.tone(hz[pick(random)], l);
    t += l;
  }
  return w.samples();
}

TEST(WindowBound, NoWindowFallsBelowTheLevelBeforeTheBoundSays) {
  const int rate = 48000;
  for (unsigned seed : {1u, 2u, 3u}) {
    std::vector<float> audio = jumpingTones(rate, 1.2, seed);
    if (seed == 3) testing::addNoise(audio, rate, 0.5, 0, seed);
    platform::FrequencyDemodulator d;
    d.configure(rate);
    d.process(audio.data(), audio.size());
    const double held = static_cast<double>(d.measuredUntil());
    for (double window : {0.004862, 0.020, 0.030}) {
      auto hz = [&](double end) {
        const double half = d.meanHalfPeriod((end - window) * rate, end * rate);
        return half > 0 ? 0.5 / half : 0;
      };
      const double step = 0.0001;
      int checked = 0;
      for (double level : {1350.0, 1500.0, 1800.0}) {
        for (double end = 0.1; end * rate < held - rate * 0.05; end += 0.0013) {
          const double now = hz(end);
          const double quiet = staysAboveFor(now, level, window);
          if (quiet <= 0) continue;
          ++checked;
          for (double later = end + step; later < end + quiet; later += step)
            ASSERT_GE(hz(later), level) << "seed " << seed << ", window " << window << " s, from " << end << " s";
        }
      }
      EXPECT_GT(checked, 500) << "window " << window;
    }
  }
}

TEST(WindowBound, NothingIsSkippedAtOrBelowTheLevel) {
  EXPECT_EQ(staysAboveFor(1350, 1350, 1), 0);
  EXPECT_EQ(staysAboveFor(1200, 1350, 1), 0);
  EXPECT_EQ(staysAboveFor(0, 1350, 1), 0);
  EXPECT_GT(staysAboveFor(1900, 1350, 1), 0);
}

}  // namespace
}  // namespace quelm
