// Signals no station sends: the receiver keeps running and stays inside its ring.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "decode_helpers.h"
#include "rx/receiver_state.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

std::vector<float> bad(const std::string& kind) {
  std::vector<float> s = sstvSignal(0, naturalScene(), SignalOptions{kRate});
  s.resize(static_cast<std::size_t>(kRate * 20));
  if (kind == "noise") {
    std::fill(s.begin(), s.end(), 0.0f);
    addNoise(s, kRate, 0.5, -3, 5);
  } else if (kind == "silence") {
    std::fill(s.begin(), s.end(), 0.0f);
  } else if (kind == "dc") {
    for (float& v : s) v += 0.4f;
  } else if (kind == "clipped") {
    for (float& v : s) v = std::clamp(v * 20, -1.0f, 1.0f);
  } else if (kind == "hum") {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 50 * i / kRate));
  } else if (kind == "truncated") {
    s.resize(s.size() / 3 + 17);
  }
  return s;
}

class BadInput : public ::testing::TestWithParam<const char*> {};

TEST_P(BadInput, ReceiverKeepsRunning) {
  resetStation(0);
  std::vector<float> samples = bad(GetParam());
  const double seconds = static_cast<double>(samples.size()) / kRate;
  PictureCollector c = receiveSamples(std::move(samples), kRate);
  EXPECT_LE(receiver().ring.ringWritePos, LineRing::kPixelBytes);
  EXPECT_LT(receiver().ring.ringPending, LineRing::kSlots);
  for (uint16_t row : c.rowNumbers()) EXPECT_TRUE(row < 256 || row == LineRing::kEndMarker) << row;
  EXPECT_GT(receiver().demod.samples, seconds * 1500) << "the clock kept sampling";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadInput, ::testing::Values("noise", "silence", "dc", "clipped", "hum", "truncated"));

TEST(BadInput, DcHumAndClippingStillGiveThePicture) {
  for (const char* kind : {"dc", "hum", "clipped"}) {
    resetStation(0);
    std::vector<float> s = sstvSignal(0, colourBars(), SignalOptions{kRate});
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::string(kind) == "dc") s[i] += 0.4f;
      if (std::string(kind) == "hum") s[i] += 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 50 * i / kRate));
      if (std::string(kind) == "clipped") s[i] = std::clamp(s[i] * 20, -1.0f, 1.0f);
    }
    PictureCollector c = receiveSamples(std::move(s), kRate);
    ASSERT_EQ(c.pictures().size(), 1u) << kind;
    for (int bar : {0, 3, 7}) {
      const Rgb got = barColour(c.pictures()[0], bar, 20, 230);
      EXPECT_NEAR(got.g, kBarColours[bar].g, 16) << kind << " bar " << bar;
    }
  }
}

}  // namespace
}  // namespace quelm::testing
