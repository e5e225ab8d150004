// The frequency-measuring receive input: steady tones at every sample rate, stretches shorter
// than a step, silence (and no input yet), the time a change of tone takes, and tones in noise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/frequency_demodulator.h"
#include "sstv_signal.h"

namespace quelm::platform {
namespace {

// Runs the tones through in blocks as the receive poll does and asks for the mean frequency
// over `span` seconds at every `span` while they are held.
std::vector<double> measure(const std::vector<float>& audio, int rate, double span, double from, double to) {
  FrequencyDemodulator d;
  d.configure(rate);
  std::vector<double> hz;
  double t = from;
  for (std::size_t k = 0; k < audio.size(); k += 512) {
    d.process(audio.data() + k, std::min<std::size_t>(512, audio.size() - k));
    for (; t + span <= to && (t + span) * rate <= static_cast<double>(d.measuredUntil()); t += span) {
      const double half = d.meanHalfPeriod(t * rate, (t + span) * rate);
      hz.push_back(half > 0 ? 0.5 / half : 0);
    }
  }
  return hz;
}

std::vector<float> tones(int rate, std::initializer_list<std::pair<double, double>> parts, double amplitude = 0.5) {
  testing::ToneWriter w(rate, amplitude);
  for (auto [hz, seconds] : parts) hz > 0 ? w.tone(hz, seconds) : w.silence(seconds);
  return w.samples();
}

// Picture tones over a Robot 36 pixel, sync and VIS tones over a VIS bit. What is left is the
// ripple of the mixing image, largest at the lowest tones and at 8 kHz.
TEST(FrequencyDemodulator, SteadyTonesAtEverySampleRate) {
  struct Band {
    std::initializer_list<double> tones;
    double span;
  };
  const Band bands[] = {{{1500, 1900, 2300}, 0.000275}, {{1100, 1200, 1300}, 0.030}};
  for (int rate : {8000, 11025, 22050, 44100, 48000, 96000}) {
    for (const Band& band : bands) {
      const double tolerance = band.span > 0.001 ? 8 : rate < 11025 ? 16 : 5;
      for (double f : band.tones)
        for (double got : measure(tones(rate, {{f, 0.5}}), rate, band.span, 0.05, 0.45))
          ASSERT_NEAR(got, f, tolerance) << rate << " Hz, tone " << f << ", over " << band.span << " s";
    }
  }
}

// A clean signal from a radio tuned 100 Hz off either way, the input retuned by as much, over
// the pixels of Martin M1 in its sharp window: the tones' mixing image moves twice as far as the
// tuning and must stay out of the window wherever it goes (it let through 4 to 11 Hz of ripple
// at 48 kHz, the image of a bright tone 100 Hz high lying on the window's sidelobe). A bare tone
// whose SNR reads below the sharp window's threshold (the rule's window lets its image ripple
// the envelope a little) keeps the rule and is left out.
TEST(FrequencyDemodulator, SharpWindowKeepsTheImageOutAtEveryTuning) {
  const double pixel = 0.0004576;
  int sharp = 0;
  for (int rate : {44100, 48000})
    for (double offset : {-100.0, 0.0, 100.0})
      for (double f : {1500.0, 1900.0, 2300.0}) {
        const std::vector<float> audio = tones(rate, {{f + offset, 0.5}});
        FrequencyDemodulator d;
        d.configure(rate);
        d.setPixelSeconds(pixel);
        d.retune(offset, 0);
        for (std::size_t k = 0; k < audio.size(); k += 512)
          d.process(audio.data() + k, std::min<std::size_t>(512, audio.size() - k));
        if (d.smoothingLength() != 4) continue;
        ++sharp;
        for (double t = 0.3; t + pixel < 0.45; t += pixel / 7)
          ASSERT_NEAR(0.5 / d.meanHalfPeriod(t * rate, (t + pixel) * rate), f, 2)
              << rate << " Hz, tone " << f << ", " << offset << " Hz off, at " << t << " s";
      }
  EXPECT_GE(sharp, 12);
}

TEST(FrequencyDemodulator, SilenceIsNoSignalAndATinyOneToo) {
  const int rate = 48000;
  for (double got : measure(tones(rate, {{0, 0.3}}), rate, 0.01, 0.01, 0.29)) EXPECT_EQ(got, 0);
  for (double got : measure(tones(rate, {{1900, 0.3}}, 1e-6), rate, 0.01, 0.01, 0.29)) EXPECT_EQ(got, 0);
  // Between two tones, the stretch wholly in the silence has no signal and the tones keep
  // their frequencies.
  const std::vector<double> hz = measure(tones(rate, {{1500, 0.1}, {0, 0.1}, {2300, 0.11}}), rate, 0.02, 0.0, 0.3);
  ASSERT_EQ(hz.size(), 15u);
  EXPECT_NEAR(hz[2], 1500, 1);
  EXPECT_EQ(hz[7], 0);
  EXPECT_NEAR(hz[12], 2300, 1);
  // A demodulator never configured (the receive input before a source comes) holds nothing.
  const FrequencyDemodulator idle;
  EXPECT_EQ(idle.meanHalfPeriod(0, 4800), 0);
  EXPECT_EQ(idle.tonePower(0, 4800, 1200), 0);
  EXPECT_EQ(idle.measuredUntil(), 0u);
}

// A change from black to white is measured within about a millisecond, a little later than it
// came (the filter's delay), without overshoot.
TEST(FrequencyDemodulator, ChangeOfToneTakesAboutAMillisecond) {
  for (int rate : {11025, 48000}) {
    const double step = 0.0001;
    const std::vector<double> hz = measure(tones(rate, {{1500, 0.1}, {2300, 0.1}}), rate, step, 0.09, 0.11);
    double rise10 = 0, rise90 = 0, peak = 0;
    for (std::size_t i = 0; i < hz.size(); ++i) {
      const double t = 0.09 + static_cast<double>(i) * step;
      if (rise10 == 0 && hz[i] > 1580) rise10 = t;
      if (rise90 == 0 && hz[i] > 2220) rise90 = t;
      peak = std::max(peak, hz[i]);
    }
    EXPECT_GT(rise10, 0.1) << rate;
    EXPECT_LT(rise90, 0.1015) << rate;
    EXPECT_LT(rise90 - rise10, 0.001) << rate;
    EXPECT_LT(peak, 2310) << rate;
  }
}

// In noise the VIS tones keep apart: over a bit (30 ms) 1100, 1200 and 1300 Hz still read at
// least 70 Hz apart at 6 dB SNR, where the clicks of noise would pull them to the middle.
TEST(FrequencyDemodulator, VisTonesStayApartInNoise) {
  const int rate = 48000;
  double mean[3];
  int i = 0;
  for (double f : {1100.0, 1200.0, 1300.0}) {
    std::vector<float> audio = tones(rate, {{f, 1.0}});
    testing::addNoise(audio, rate, 0.5, 6, 11);
    const std::vector<double> hz = measure(audio, rate, 0.03, 0.05, 0.95);
    double sum = 0;
    for (double v : hz) sum += v;
    mean[i++] = sum / static_cast<double>(hz.size());
  }
  EXPECT_GT(mean[1] - mean[0], 70);
  EXPECT_GT(mean[2] - mean[1], 70);
  EXPECT_NEAR(mean[1], 1200, 15);
}

}  // namespace
}  // namespace quelm::platform
