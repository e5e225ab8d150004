// The frequency input's window following the SNR: the ratio measured blindly on a picture-like
// signal in noise, the window chosen from it and the mode's pixel time, and every window
// delaying the signal alike, so that switching moves no measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/baseband_smoothing.h"
#include "platform/frequency_demodulator.h"
#include "sstv_signal.h"

namespace quelm::platform {
namespace {

constexpr int kRate = 48000;
constexpr double kPixel = 0.0004576;  // a Martin M1 pixel

// Pixels of picture tones (1500 to 2300 Hz) as a photo has them, shading from one to the next
// with an edge now and then, in white noise of `snrDb` (SNR in 3 kHz).
std::vector<float> pictureTones(double seconds, double snrDb, unsigned seed) {
  testing::ToneWriter w(kRate, 0.5);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> level(1500, 2300), shade(-20, 20), chance(0, 1);
  double hz = 1900;
  for (double t = 0; t < seconds; t += kPixel) {
    hz = chance(random) < 0.05 ? level(random) : std::clamp(hz + shade(random), 1500.0, 2300.0);
    w.tone(hz, kPixel);
  }
  std::vector<float> audio = w.samples();
  if (std::isfinite(snrDb)) testing::addNoise(audio, kRate, 0.5, snrDb, seed);
  return audio;
}

struct Heard {
  bool measured = false;
  double snrDb = 0;
  int length = 0;  // the moving sums' length in use at the end
};

Heard hear(const std::vector<float>& audio, double pixelSeconds) {
  FrequencyDemodulator d;
  d.configure(kRate);
  d.setPixelSeconds(pixelSeconds);
  for (std::size_t k = 0; k < audio.size(); k += 512) d.process(audio.data() + k, std::min<std::size_t>(512, audio.size() - k));
  Heard h;
  h.measured = d.measuredSnr(h.snrDb);
  h.length = d.smoothingLength();
  return h;
}

// The ratio read on one second of signal scatters by most of a decibel from one noise to the
// next: the median of five noises is held to the range.
TEST(BasebandSnr, MeasuredOnAPictureInNoiseAndTheWindowChosenByIt) {
  struct Case {
    double snrDb;
    double lowest, highest;  // the SNR measured
    int length;              // at 12 kHz: 6 the rule, 4 for an M1 pixel when clean
  };
  for (const Case c : {Case{6, 4.5, 7.5, 6}, Case{10, 8.5, 11.5, 6}, Case{20, 18.5, 21.5, 6}, Case{27, 25, 29, 6},
                       Case{INFINITY, 30, 99, 4}}) {
    std::vector<double> read;
    for (unsigned seed = 5; seed < 10; ++seed) {
      const Heard h = hear(pictureTones(1.0, c.snrDb, seed), kPixel);
      ASSERT_TRUE(h.measured) << c.snrDb;
      EXPECT_EQ(h.length, c.length) << c.snrDb << " " << seed;
      read.push_back(h.snrDb);
    }
    std::nth_element(read.begin(), read.begin() + 2, read.end());
    EXPECT_GE(read[2], c.lowest) << c.snrDb;
    EXPECT_LE(read[2], c.highest) << c.snrDb;
  }
}

TEST(BasebandSnr, TheSharpWindowFollowsThePixelTimeAndTheSignal) {
  const std::vector<float> clean = pictureTones(0.5, INFINITY, 7);
  EXPECT_EQ(hear(clean, 0.000532).length, 5);  // PD 90
  EXPECT_EQ(hear(clean, 0.000275).length, 6);  // Robot 36's luminance and PD 120: a window short
  EXPECT_EQ(hear(clean, 0.00019).length, 6);   // enough would let the mixing image in
  EXPECT_EQ(hear(clean, 0.0011).length, 6);    // long pixels keep the rule
  EXPECT_EQ(hear(clean, 0).length, 6);         // so does a receiver without a mode
  // Noise, then a clean signal: the window comes back to the sharp one within a second.
  std::vector<float> both = pictureTones(1.0, 8, 9);
  const std::vector<float> after = pictureTones(1.0, INFINITY, 9);
  both.insert(both.end(), after.begin(), after.end());
  EXPECT_EQ(hear(both, kPixel).length, 4);
  // Silence measures nothing and leaves the rule.
  const Heard quiet = hear(std::vector<float>(kRate / 2, 0.0f), kPixel);
  EXPECT_FALSE(quiet.measured);
  EXPECT_EQ(quiet.length, 6);
}

// What the input measures (every stretch of steps as it becomes final, the tone power, and at
// every 512th sample the SNR and the window in use) whichever pieces the audio comes in: the
// receive poll's 512 samples, or pieces of a few samples to a few thousand, so that blocks with
// signal throughout, blocks with silence in them and the filter filling after silence fall
// differently. Silence, a clean picture (the sharp window), a signal too small to count and a
// picture in noise follow one another.
TEST(BasebandSnr, AudioInPiecesOfAnySizeMeasuresTheSame) {
  std::vector<float> audio(kRate / 5, 0.0f);
  for (const std::vector<float>& part : {pictureTones(1.5, INFINITY, 3), std::vector<float>(kRate / 20, 1e-6f),
                                         pictureTones(1.0, 10, 4), std::vector<float>(kRate / 5, 0.0f)})
    audio.insert(audio.end(), part.begin(), part.end());
  struct Measured {
    std::vector<double> halfPeriods, tonePowers, snrDb;
    std::vector<int> lengths;
  };
  auto measure = [&](std::initializer_list<std::size_t> pieces) {
    FrequencyDemodulator d;
    d.configure(kRate);
    d.setPixelSeconds(kPixel);
    Measured m;
    constexpr double kStretch = 0.0005 * kRate, kToneStretch = 0.01 * kRate;
    double stretch = 0, toneStretch = 0;
    auto piece = pieces.begin();
    for (std::size_t k = 0; k < audio.size();) {
      const std::size_t n = std::min({*piece, audio.size() - k, 512 - k % 512});
      if (++piece == pieces.end()) piece = pieces.begin();
      d.process(audio.data() + k, n);
      k += n;
      const double until = static_cast<double>(d.measuredUntil());
      for (; stretch + kStretch <= until; stretch += kStretch)
        m.halfPeriods.push_back(d.meanHalfPeriod(stretch, stretch + kStretch));
      for (; toneStretch + kToneStretch <= until; toneStretch += kToneStretch)
        m.tonePowers.push_back(d.tonePower(toneStretch, toneStretch + kToneStretch, 1900));
      if (k % 512 != 0) continue;
      double db = 0;
      m.snrDb.push_back(d.measuredSnr(db) ? db : -1);
      m.lengths.push_back(d.smoothingLength());
    }
    return m;
  };
  const Measured poll = measure({512});
  EXPECT_NE(std::find(poll.lengths.begin(), poll.lengths.end(), 4), poll.lengths.end());  // the sharp window served
  for (const Measured& other : {measure({1, 3, 4, 5, 64, 333, 2048}), measure({7, 500, 1, 4096})}) {
    EXPECT_EQ(other.halfPeriods, poll.halfPeriods);
    EXPECT_EQ(other.tonePowers, poll.tonePowers);
    EXPECT_EQ(other.snrDb, poll.snrDb);
    EXPECT_EQ(other.lengths, poll.lengths);
  }
}

// An impulse through each window comes out centred on the same output.
TEST(BasebandSmoothing, EveryWindowDelaysAlike) {
  BasebandSmoothing s;
  const std::vector<SmoothingWindow> windows = {{6, 6, 6}, {8, 8, 8}, {2, 2, 2}, {3, 3, 4}, {4, 4, 4}, {5, 5, 6}};
  for (std::size_t w = 0; w < windows.size(); ++w) {
    s.configure(windows, 1);
    s.select(w);
    std::vector<float> re(64, 0), im(64, 0);
    re[10] = 1;
    im[10] = 2;
    s.filter(re, im);
    s.filterSelected(0, re.size());
    double sum = 0, moment = 0, imSum = 0;
    for (std::size_t i = 0; i < re.size(); ++i) {
      sum += s.re()[i];
      moment += s.re()[i] * static_cast<double>(i);
      imSum += s.im()[i];
    }
    EXPECT_NEAR(sum, 1, 1e-5) << w;
    EXPECT_NEAR(imSum, 2, 1e-5) << w;
    EXPECT_NEAR(moment / sum, 10 + (s.span() - 1) / 2.0, 1e-4) << w;
  }
}

}  // namespace
}  // namespace quelm::platform
