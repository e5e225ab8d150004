// Signals no station sends: the receiver keeps running and stays inside its ring.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "decode_helpers.h"
#include "platform/receive_poll.h"
#include "platform/recording_source.h"
#include "rx/headless_reception.h"
#include "rx/receiver_state.h"
#include "temp_dir.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

// Feeds the receiver damaged or empty signals and checks both its internal limits and the pictures
// that come out. The parameterised test takes its input from bad() and looks at the ring, the row
// numbers and the sample count, not at picture quality. The other tests build whole signals and
// judge the pictures that the collector holds or hands over. The receiver's state is reached
// through receiver(), so each run starts with resetStation() to drop what the previous one left.
constexpr int kRate = 11025;

// Each kind starts from the same mode 0 signal, fixed at 20 s (220500 samples). A name that
// matches no branch returns that signal undamaged.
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
    // With a gain of 20, whatever exceeds 0.05 in size lands on the rail, so the wave becomes
    // nearly square and mainly its zero crossings survive.
    for (float& v : s) v = std::clamp(v * 20, -1.0f, 1.0f);
  } else if (kind == "hum") {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 50 * i / kRate));
  } else if (kind == "truncated") {
    // 220500 / 3 + 17 gives 73517 samples, about 6.7 s, so the input stops at an uneven place.
    s.resize(s.size() / 3 + 17);
  }
  return s;
}

class BadInput : public ::testing::TestWithParam<const char*> {};

TEST_P(BadInput, ReceiverKeepsRunning) {
  resetStation(0);
  std::vector<float> samples = bad(GetParam());
  // Must be read before the move below, which gives the samples away.
  const double seconds = static_cast<double>(samples.size()) / kRate;
  PictureCollector c = receiveSamples(std::move(samples), kRate);
  // The write position may equal kPixelBytes, but the pending count must stay strictly below the
  // number of slots.
  EXPECT_LE(receiver().ring.ringWritePos, LineRing::kPixelBytes);
  EXPECT_LT(receiver().ring.ringPending, LineRing::kSlots);
  for (uint16_t row : c.rowNumbers()) EXPECT_TRUE(row < 256 || row == LineRing::kEndMarker) << row;
  // The bound grows with the input: 30000 samples for 20 s, about 10002 for the truncated kind.
  EXPECT_GT(receiver().demod.samples, seconds * 1500) << "the clock kept sampling";
}

// These strings must match the branches in bad(), or a case would quietly test the clean signal.
INSTANTIATE_TEST_SUITE_P(Kinds, BadInput, ::testing::Values("noise", "silence", "dc", "clipped", "hum", "truncated"));

TEST(BadInput, DcHumAndClippingStillGiveThePicture) {
  for (const char* kind : {"dc", "hum", "clipped"}) {
    resetStation(0);
    // The whole signal is kept here, without the 20 s cut of bad(), because a finished picture is
    // expected.
    std::vector<float> s = sstvSignal(0, colourBars(), SignalOptions{kRate});
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::string(kind) == "dc") s[i] += 0.4f;
      if (std::string(kind) == "hum") s[i] += 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 50 * i / kRate));
      if (std::string(kind) == "clipped") s[i] = std::clamp(s[i] * 20, -1.0f, 1.0f);
    }
    PictureCollector c = receiveSamples(std::move(s), kRate);
    // An ASSERT, since pictures()[0] below would be out of range on an empty list.
    ASSERT_EQ(c.pictures().size(), 1u) << kind;
    for (int bar : {0, 3, 7}) {
      const Rgb got = barColour(c.pictures()[0], bar, 20, 230);
      EXPECT_NEAR(got.g, kBarColours[bar].g, 16) << kind << " bar " << bar;
    }
  }
}

// Handed over, each picture leaves the collector as soon as it ends, while the input still runs
// (a Robot 36 picture ends with its last line); nothing piles up in it.
TEST(BadInput, PicturesAreHandedOverAsTheyEnd) {
  resetStation(22);
  std::vector<float> s = sstvSignal(22, colourBars(), SignalOptions{kRate});
  const std::vector<float> second = sstvSignal(22, naturalScene(), SignalOptions{kRate});
  s.insert(s.end(), second.begin(), second.end());
  PictureCollector c;
  std::vector<bool> inputLeft;
  // Set before reception starts; each call notes whether input was still left when that picture
  // ended.
  c.handOver([&](const ReceivedPicture& picture) {
    EXPECT_GT(picture.rows, 200);
    inputLeft.push_back(!platform::receiveInputUsedUp());
  });
  receiveHeadless(std::make_unique<MemorySource>(std::move(s), kRate), HeadlessReception{}, c);
  // Checks the count as well: exactly two pictures, both handed over before the input ran out.
  EXPECT_EQ(inputLeft, (std::vector<bool>{true, true}));
  EXPECT_TRUE(c.pictures().empty());
}

// One sample that is not a number, early in a float recording, must not end all reception.
TEST(BadInput, NotANumberInAFloatRecordingIsSilence) {
  InTempDir dir;
  // One second of zeros leads the recording, so the three odd values fall within its first 30 ms,
  // ahead of the signal.
  std::vector<float> s(static_cast<std::size_t>(kRate), 0.0f);
  s[100] = std::numeric_limits<float>::quiet_NaN();
  s[200] = std::numeric_limits<float>::infinity();
  s[300] = -std::numeric_limits<float>::infinity();
  const std::vector<float> picture = sstvSignal(22, colourBars(), SignalOptions{kRate});
  s.insert(s.end(), picture.begin(), picture.end());
  // A float format is needed because integer samples cannot hold NaN or infinity.
  ASSERT_TRUE(writeSoundFile("nan.wav", s, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));

  // The station starts in mode 0 although the recording holds a mode 22 picture.
  resetStation(0);
  std::string error;
  auto source = platform::RecordingSource::open("nan.wav", error);
  ASSERT_TRUE(source) << error;
  PictureCollector c;
  receiveHeadless(std::move(source), HeadlessReception{}, c);
  ASSERT_EQ(c.pictures().size(), 1u);
  EXPECT_NEAR(barColour(c.pictures()[0], 3, 20, 200).g, kBarColours[3].g, 24);
}

}  // namespace
}  // namespace quelm::testing
