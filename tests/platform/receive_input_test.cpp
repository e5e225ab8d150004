// Receive input: recordings through libsndfile, the band-pass and comparator, and the poll.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

#include "platform/band_pass.h"
#include "platform/edge_generator.h"
#include "platform/recording_source.h"
#include "platform/receive_source.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

// Frames are interleaved, so the frame count is the vector's size over the channels. A failed open
// ends only this helper, and the calling test goes on.
void writeRecording(const std::string& path, int format, int rate, int channels, const std::vector<float>& frames) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(frames.size() / static_cast<std::size_t>(channels)));
  sf_close(f);
}

TEST(RecordingSource, FormatsAndTheFirstChannel) {
  testing::TempDir dir;
  const int formats[] = {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_PCM_24,
                         SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS};
  for (int format : formats) {
    std::vector<float> stereo;
    // The second channel is silent: taking it would give a peak of 0, and averaging the two 0.25
    // instead of 0.5.
    for (int i = 0; i < 8000; ++i) {
      stereo.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * i / 16000.0)));
      stereo.push_back(0.0f);
    }
    const std::string path = (dir.path() / "rec").string();
    writeRecording(path, format, 16000, 2, stereo);
    std::string error;
    auto source = RecordingSource::open(path, error);
    ASSERT_NE(source, nullptr) << error;
    EXPECT_EQ(source->sampleRate(), 16000);
    // Larger than the 8000 frames written, so a source that gives too many shows up in the count.
    std::vector<float> got(10000);
    std::size_t n = 0, k;
    while ((k = source->read(got.data() + n, got.size() - n)) > 0) n += k;
    EXPECT_TRUE(source->ended());
    // Vorbis is lossy and 8-bit samples are coarse, so length and peak are compared within a
    // margin.
    EXPECT_NEAR(static_cast<double>(n), 8000, 100) << format;
    double peak = 0;
    for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(static_cast<double>(got[i])));
    EXPECT_NEAR(peak, 0.5, 0.05) << "the first channel, format " << format;
  }
}

// 16-bit recordings give the very floats the library's own float read gives, extremes included.
TEST(RecordingSource, SixteenBitSamplesAsTheLibraryConvertsThem) {
  testing::TempDir dir;
  for (const auto& [format, channels] : {std::pair{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
                                         std::pair{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
                                         std::pair{SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3}}) {
    const std::string path = (dir.path() / "rec").string();
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = channels;
    info.format = format;
    std::vector<short> written;
    // 7919 is odd, so 65536 steps in a row pass through every 16-bit value once. The product stays
    // within an int up to three channels (210000 x 7919 is about 1.66 billion); a fourth would
    // overflow it.
    for (int i = 0; i < 70000 * channels; ++i) written.push_back(static_cast<short>(i * 7919 % 65536 - 32768));
    // Indices 0 and `channels` are the first channel of frames 0 and 1, so both extremes lie in
    // the channel that is compared.
    written[0] = -32768;
    written[static_cast<std::size_t>(channels)] = 32767;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    sf_writef_short(out, written.data(), 70000);
    sf_close(out);

    // libsndfile wants the format field zero before it opens a file for reading, hence the braces.
    SF_INFO readInfo{};
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &readInfo);
    ASSERT_NE(in, nullptr);
    std::vector<float> library(written.size());
    ASSERT_EQ(sf_readf_float(in, library.data(), 70000), 70000);
    sf_close(in);

    std::string error;
    auto source = RecordingSource::open(path, error);
    ASSERT_NE(source, nullptr) << error;
    // Read in blocks of 4096: 17 full ones and a last of 368. Once the buffer is full the request
    // is for 0 samples, which ends the loop.
    std::vector<float> got(70000);
    std::size_t n = 0, k;
    while ((k = source->read(got.data() + n, std::min<std::size_t>(4096, got.size() - n))) > 0) n += k;
    ASSERT_EQ(n, 70000u) << format;
    EXPECT_TRUE(source->damage().empty()) << source->damage();
    // Compared exactly, without tolerance. The library's buffer holds all channels, so frame i of
    // the first one is at i times the channel count.
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_EQ(got[i], library[i * static_cast<std::size_t>(channels)]) << "frame " << i << ", format " << format;
  }
}

// A read error inside the data is not the end of the recording: the source says where it broke.
TEST(RecordingSource, DamagedFlacSaysWhereAndAGoodOneSaysNothing) {
  testing::TempDir dir;
  std::vector<float> tone;
  for (int i = 0; i < 11025 * 8; ++i)
    tone.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * (1500 + 400 * std::sin(i * 1e-3)) * i / 11025)));
  const std::string good = (dir.path() / "good.flac").string(), bad = (dir.path() / "bad.flac").string();
  writeRecording(good, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 11025, 1, tone);
  std::string bytes = testing::readBytes(good);
  // One flipped bit a quarter of the way in, past the headers and inside the coded sound. FLAC
  // frames carry checksums, which is how a decoder can notice it.
  bytes[bytes.size() / 4] ^= 0x10;
  testing::writeBytes(bad, bytes);

  // The loop below runs until ended() and not until an empty read, so a source must report its end
  // after damage too, or the test would never finish.
  for (const auto& [path, damaged] : {std::pair{good, false}, std::pair{bad, true}}) {
    std::string error;
    auto source = RecordingSource::open(path, error);
    ASSERT_TRUE(source) << error;
    std::vector<float> buffer(4096);
    std::size_t total = 0;
    while (!source->ended()) total += source->read(buffer.data(), buffer.size());
    EXPECT_EQ(source->damage().empty(), !damaged) << path << ": " << source->damage();
    if (!damaged) continue;
    EXPECT_LT(total, tone.size());
    // The time is in minutes and seconds. The recording lasts 8 s, so wherever it breaks the text
    // begins with 0:0.
    EXPECT_NE(source->damage().find("damaged after 0:0"), std::string::npos) << source->damage();
    // The sample named must be the number of samples delivered before the break.
    EXPECT_NE(source->damage().find("sample " + std::to_string(total)), std::string::npos) << source->damage();
  }
}

TEST(RecordingSource, RefusalsSayWhy) {
  testing::TempDir dir;
  std::string error;
  EXPECT_EQ(RecordingSource::open((dir.path() / "missing.wav").string(), error), nullptr);
  EXPECT_FALSE(error.empty());
  const std::string slow = (dir.path() / "slow.wav").string();
  // A valid file whose rate is the only thing against it; 8000 Hz is accepted in the tests above.
  // The refusal must name the rate.
  writeRecording(slow, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6000, 1, std::vector<float>(600));
  EXPECT_EQ(RecordingSource::open(slow, error), nullptr);
  EXPECT_NE(error.find("6000 Hz"), std::string::npos) << error;
}

TEST(ReceiveSource, NoDeviceMeansSilenceAndAMessage) {
  PlatformSettings s;
  s.audioInput = "file";
  s.audioInputFile = "/nonexistent/x.wav";
  std::string message;
  auto source = openReceiveSource(s, message);
  // A missing file still yields a source, so the caller need not handle null, and the reason goes
  // into the message.
  ASSERT_NE(source, nullptr);
  EXPECT_NE(message.find("receiving nothing"), std::string::npos) << message;
  s.audioInput = "none";
  EXPECT_NE(openReceiveSource(s, message), nullptr);
  // The message still held the failure above, so empty here means the call cleared it: "none" is a
  // choice, not an error.
  EXPECT_TRUE(message.empty());
}

// The two design frequencies are the -3 dB points. The tones between them may lose at most 1.5 dB,
// while an octave outside, at 500 and 5200 Hz, at least 20 dB must go, leaving a tenth of the
// amplitude.
TEST(BandPass, Response) {
  BandPass f;
  f.design(48000, 1000, 2600);
  EXPECT_NEAR(f.gainDb(1000), -3.0, 0.2);
  EXPECT_NEAR(f.gainDb(2600), -3.0, 0.2);
  for (double hz : {1200.0, 1500.0, 1900.0, 2300.0}) EXPECT_GT(f.gainDb(hz), -1.5) << hz;
  EXPECT_LT(f.gainDb(50), -80);
  EXPECT_LT(f.gainDb(500), -20);
  EXPECT_LT(f.gainDb(5200), -20);
}

TEST(EdgeGenerator, ZeroCrossingsOfAToneToAFractionOfASample) {
  for (int rate : {8000, 11025, 48000}) {
    EdgeGenerator g;
    g.configure(rate, ComparatorSettings{});
    const double hz = 1900;
    std::vector<float> tone(static_cast<std::size_t>(rate));
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    std::vector<double> edges;
    g.process(tone.data(), tone.size(), edges);
    // One second at 1900 Hz crosses zero 3800 times; the margin leaves room for the start.
    ASSERT_GT(edges.size(), 3000u);
    // Edges are positions in samples: half a period is about 12.63 samples at 48000 Hz but only
    // 2.11 at 8000 Hz. The 2% allowed there is 0.04 of a sample, so edges rounded to whole samples
    // would fail.
    const double half = rate / hz / 2;
    double worst = 0;
    // Starts at the middle edge, which keeps the filter's settling out of the worst case.
    for (std::size_t i = edges.size() / 2; i + 1 < edges.size(); ++i) worst = std::max(worst, std::fabs(edges[i + 1] - edges[i] - half));
    EXPECT_LT(worst, 0.02 * half) << rate;
  }
}

// Samples of exactly 0 lie on the crossing level itself and must not count as changes of sign.
TEST(EdgeGenerator, SilenceGivesNoEdges) {
  EdgeGenerator g;
  g.configure(11025, ComparatorSettings{});
  std::vector<float> zeros(11025);
  std::vector<double> edges;
  g.process(zeros.data(), zeros.size(), edges);
  EXPECT_TRUE(edges.empty());
}

}  // namespace
}  // namespace quelm::platform
