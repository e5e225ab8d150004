// The frequency input's means over stretches that share their ends, as the receiver asks for
// them (each decoder sample beginning where the one before it ended): every mean is the one a
// demodulator gives that was never asked before, whether the shared end was final when it was
// read, not yet final (in the block still being measured), or no longer held.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frequency_demodulator.h"
#include "sstv_signal.h"

namespace quelm::platform {
namespace {

constexpr int kRate = 48000;

std::vector<float> pictureLikeTones(double seconds) {
  testing::ToneWriter w(kRate, 0.5);
  const double hz[] = {1200, 1500, 1900, 2300, 1700, 2100};
  for (int i = 0; i * 0.0023 < seconds; ++i) w.tone(hz[i % 6], 0.0023);
  std::vector<float> audio = w.samples();
  audio.resize(static_cast<std::size_t>(seconds * kRate));
  testing::addNoise(audio, kRate, 0.5, 20, 7);
  return audio;
}

// The mean `asked` gives for the stretch, against one of the same audio whose last read ended
// elsewhere (at a position no stretch ends at, final and held).
void expectFresh(const FrequencyDemodulator& asked, FrequencyDemodulator& fresh, double from, double to) {
  const double elsewhere = static_cast<double>(fresh.measuredUntil()) - 37.25;
  fresh.meanHalfPeriod(elsewhere - 11, elsewhere);
  EXPECT_EQ(asked.meanHalfPeriod(from, to), fresh.meanHalfPeriod(from, to)) << from << " to " << to;
}

TEST(StretchReads, SharedEndsGiveTheMeansOfAFreshRead) {
  const std::vector<float> audio = pictureLikeTones(4.0);
  FrequencyDemodulator asked, fresh;
  asked.configure(kRate);
  fresh.configure(kRate);
  const double sample = 0.0004576 * kRate;  // Martin M1's pixel
  double end = 0;
  int notFinal = 0, gaps = 0;
  for (std::size_t k = 0; k < audio.size(); k += 512) {
    const std::size_t n = std::min<std::size_t>(512, audio.size() - k);
    asked.process(audio.data() + k, n);
    fresh.process(audio.data() + k, n);
    const double until = static_cast<double>(asked.measuredUntil());
    // Between 1.5 and 3.5 s nothing is asked: the last end read falls out of what is held, and
    // a stretch beginning there is asked first after it.
    if (k > 1.5 * kRate && k < 3.5 * kRate) continue;
    if (end > 0 && end < until - 0.2 * kRate) {
      expectFresh(asked, fresh, end, until);
      ++gaps;
    }
    if (end == 0 || end < until - 0.2 * kRate) end = until - 0.01 * kRate;
    // Samples up to what is final, then one reaching into the block being measured, asked
    // again once the next block is in.
    for (; end + sample <= until; end += sample) expectFresh(asked, fresh, end, end + sample);
    expectFresh(asked, fresh, end, end + sample);
    ++notFinal;
  }
  EXPECT_GT(notFinal, 100);
  EXPECT_EQ(gaps, 1);
}

}  // namespace
}  // namespace quelm::platform
