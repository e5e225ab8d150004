// The waterfall's spectrum: tones where they are, at the rates sound cards and recordings use,
// one row for every 40 ms of signal, and nothing while it is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio_spectrum.h"

namespace quelm::platform {
namespace {

std::vector<float> tones(std::initializer_list<double> hz, int rate, double seconds) {
  std::vector<float> s(static_cast<std::size_t>(rate * seconds));
  for (std::size_t i = 0; i < s.size(); ++i)
    for (double f : hz) s[i] += 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * f * i / rate));
  return s;
}

class AudioSpectrum : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { tapReceiveSpectrum(false); }
};

// 1200 and 2300 Hz stand out at their columns (7.5 Hz apart over 1000 to 2500 Hz) by far.
TEST_P(AudioSpectrum, TonesAtTheirColumnsOneRowEvery40Ms) {
  const int rate = GetParam();
  tapReceiveSpectrum(true);
  const std::vector<float> audio = tones({1200, 2300}, rate, 1.0);
  std::vector<float> levels;
  int rows = 0;
  for (std::size_t at = 0; at < audio.size(); at += 512) {
    noteReceivedAudio(audio.data() + at, std::min<std::size_t>(512, audio.size() - at), rate);
    while (nextSpectrumRow(1000, 2500, 201, levels)) ++rows;
  }
  EXPECT_NEAR(rows, 25, 2);
  ASSERT_EQ(levels.size(), 201u);
  const auto low = std::max_element(levels.begin(), levels.begin() + 100);
  const auto high = std::max_element(levels.begin() + 100, levels.end());
  EXPECT_NEAR(low - levels.begin(), 200 * 200 / 1500, 1);
  EXPECT_NEAR(high - levels.begin(), 200 * 1300 / 1500, 1);
  EXPECT_GT(*low - levels[100], 40) << "1750 Hz, between the tones";
  EXPECT_NEAR(*low, 20 * std::log10(0.3), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioSpectrum, ::testing::Values(8000, 11025, 44100, 48000, 96000));

TEST(AudioSpectrumOff, TakesNothing) {
  const std::vector<float> audio = tones({1500}, 48000, 0.5);
  noteReceivedAudio(audio.data(), audio.size(), 48000);
  std::vector<float> levels;
  EXPECT_FALSE(nextSpectrumRow(1000, 2500, 201, levels));
}

}  // namespace
}  // namespace quelm::platform
