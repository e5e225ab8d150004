// The transmit output: the tone generator's half periods rendered as half turns of a sine into
// a sink, the clock correction, failing sinks, and the WAV file and playback backends.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/pc_model.h"
#include "platform/tone_channel.h"
#include "platform/playback_sink.h"
#include "platform/recording_source.h"
#include "platform/tone_output.h"
#include "platform/transmit_output.h"
#include "platform/virtual_counter.h"
#include "platform/wav_file_sink.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

// Collects what the output renders. The sink is handed over to the output, so the samples go by
// reference to a vector of the test, which must outlive the sink and can still be read after
// detaching. A limit on the room, counted in samples, makes a write fail as a full disk would.
class MemorySink : public AudioSink {
 public:
  explicit MemorySink(std::vector<float>& out, std::size_t room = SIZE_MAX) : out_(out), room_(room) {}
  int sampleRate() const override { return 48000; }
  bool write(const float* samples, std::size_t n, std::string& error) override {
    // Tested before anything is added: a block that does not fit is refused whole, and the vector
    // never grows past the limit.
    if (out_.size() + n > room_) {
      error = "the disk is full";
      return false;
    }
    out_.insert(out_.end(), samples, samples + n);
    return true;
  }
  bool finish(std::string&) override { return true; }

 private:
  std::vector<float>& out_;
  std::size_t room_;
};

TEST(ToneOutput, ZeroCrossingsFallOnTheEdgesAndSilentHalfPeriodsAreSilence) {
  resetVirtualCounter();
  std::vector<float> samples;
  attachToneOutput(std::make_unique<MemorySink>(samples), 0);
  const ToneHalfPeriod halves[] = {{0, 1000, true, true, false}, {1000, 600, false, true, false}, {1600, 800, true, false, false}};
  for (const auto& h : halves) renderToneHalfPeriod(h);
  std::string error;
  ASSERT_TRUE(detachToneOutput(error)) << error;
  const double countsPerSample = kCountsPerSecond / 48000.0;
  // Sample n stands at count n * countsPerSample, starting at 0, so the samples before count 2400,
  // where the last half period ends, number 2400 / countsPerSample rounded up.
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::ceil(2400 / countsPerSample)));
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const double t = static_cast<double>(n) * countsPerSample;
    const auto& h = t < 1000 ? halves[0] : t < 1600 ? halves[1] : halves[2];
    // The angle runs from 0 to pi within a half period, which puts zeros on its edges and the peak
    // of 0.5 in its middle: a low audible half of 600 counts from 1000 is at -0.5 at count 1300.
    const double expected = !h.audible ? 0 : (h.high ? 0.5 : -0.5) * std::sin(std::numbers::pi * (t - static_cast<double>(h.start)) / h.length);
    EXPECT_NEAR(samples[n], expected, 1e-6) << n;
  }
}

// Slot tones: the frequency changes exactly at the announced counts with continuous phase, a
// silent slot is silence, and the tone sounding at the end runs on to its zero crossing.
TEST(ToneOutput, SlotTonesChangeAtTheirStartWithContinuousPhase) {
  resetVirtualCounter();
  std::vector<float> samples;
  attachToneOutput(std::make_unique<MemorySink>(samples), 0, ToneRendering::SlotTones);
  renderToneHalfPeriod({0, 1000, true, true, false});  // the square wave is not rendered
  const ToneSlot slots[] = {{0, 795, true}, {10000, 519, true}, {20000, 994, false}, {30000, 627, true}};
  for (const ToneSlot& s : slots) {
    renderToneSlot(s);
    // A slot carries no length, only its start; time is moved on to the start of the next before
    // that is announced.
    virtualCounter().now = s.start + 10000;
  }
  // The loop left the counter at 40000. Set back to 35000, it ends the last slot after 5000
  // counts.
  virtualCounter().now = 35000;
  std::string error;
  ASSERT_TRUE(detachToneOutput(error)) << error;
  const double countsPerSample = kCountsPerSecond / 48000.0;
  double phase = 0;  // turns at the start of the slot
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const double t = static_cast<double>(n) * countsPerSample;
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(t / 10000), 3);
    double at = phase;
    // One turn takes two divisors of counts, so the first slot adds 10000 / 1590, about 6.29
    // turns. The silent slot adds its turns as well, although nothing of it is heard.
    for (std::size_t j = 0; j < k; ++j) at += 10000.0 / (2 * slots[j].divisor);
    at += (t - static_cast<double>(slots[k].start)) / (2 * slots[k].divisor);
    const double expected = slots[k].audible ? 0.5 * std::sin(2 * std::numbers::pi * at) : 0;
    ASSERT_NEAR(samples[n], expected, 1e-5) << n;
  }
  EXPECT_GE(static_cast<double>(samples.size()) * countsPerSample, 35000);
  // The run to the zero crossing takes at most a half turn, 627 counts for the last divisor, and
  // rounding to whole samples adds less than one more.
  EXPECT_LT(static_cast<double>(samples.size()) * countsPerSample, 35000 + 627 + countsPerSample);
  EXPECT_NEAR(samples.back(), 0, 0.13);  // within one sample of the zero crossing
}

TEST(ToneOutput, CountsBecomeAudioTimeWithTheClockCorrection) {
  resetVirtualCounter();
  std::vector<float> samples;
  attachToneOutput(std::make_unique<MemorySink>(samples), 144.5);
  for (uint64_t t = 0; t < 1000000; t += 500) renderToneHalfPeriod({t, 500, true, true, false});
  std::string error;
  ASSERT_TRUE(detachToneOutput(error));
  // A positive correction means more counts in a real second, so the same million counts give less
  // audio, by about 144.5 millionths.
  const double seconds = 1e6 / (kCountsPerSecond * (1 + 144.5e-6));
  EXPECT_NEAR(static_cast<double>(samples.size()), seconds * 48000, 1);
}

TEST(ToneOutput, FailingSinkIsDroppedAndItsFirstFailureReported) {
  resetVirtualCounter();
  std::vector<float> samples;
  attachToneOutput(std::make_unique<MemorySink>(samples, 5000), 0);
  // Rendering simply goes on after the sink has failed; the test learns of the failure when
  // detaching returns it.
  for (uint64_t t = 0; t < 2000000; t += 500) renderToneHalfPeriod({t, 500, true, true, false});
  std::string error;
  EXPECT_FALSE(detachToneOutput(error));
  EXPECT_EQ(error, "the disk is full");
  EXPECT_LE(samples.size(), 5000u);
}

TEST(WavFileSink, WritesACompleteFileUnderItsNameOnlyWhenFinished) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "TX.WAV").string();
  std::string error;
  auto sink = WavFileSink::open(path, 11025, error);
  ASSERT_TRUE(sink) << error;
  std::vector<float> tone(11025);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1200 * i / 11025.0));
  ASSERT_TRUE(sink->write(tone.data(), tone.size(), error));
  // Until finish the samples are not to be seen under the final name, so a reader cannot pick up
  // half a file.
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(sink->finish(error)) << error;
  sink.reset();
  auto back = RecordingSource::open(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->sampleRate(), 11025);
  EXPECT_EQ(back->frames(), 11025);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

std::vector<float> secondOfTone() {
  std::vector<float> tone(11025);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1200 * i / 11025.0));
  return tone;
}

// The part file is created anew, never through a link placed at its name; a target that is a
// link is written through, and stays a link.
TEST(WavFileSink, PartFileNeverThroughALinkAndLinkedTargetsWrittenThrough) {
  testing::InTempDir dir;
  testing::writeBytes("victim", "precious");
  std::filesystem::create_symlink("victim", "TX.WAV.part");
  // The target linked.wav does not exist yet, so the sink has to create it through the link.
  std::filesystem::create_symlink("linked.wav", "OUT.WAV");
  const std::vector<float> tone = secondOfTone();
  for (const char* path : {"TX.WAV", "OUT.WAV"}) {
    std::string error;
    auto sink = WavFileSink::open(path, 11025, error);
    ASSERT_TRUE(sink) << error;
    ASSERT_TRUE(sink->write(tone.data(), tone.size(), error)) << error;
    ASSERT_TRUE(sink->finish(error)) << error;
  }
  EXPECT_EQ(testing::readBytes("victim"), "precious");
  EXPECT_FALSE(std::filesystem::exists("TX.WAV.part"));
  EXPECT_TRUE(std::filesystem::is_symlink("OUT.WAV"));
  std::string error;
  for (const char* path : {"TX.WAV", "linked.wav"}) {
    auto back = RecordingSource::open(path, error);
    ASSERT_TRUE(back) << path << ": " << error;
    EXPECT_EQ(back->frames(), 11025) << path;
  }
}

// A write that fails (the file size limit stands in for a full disk) leaves the older file and
// no part file.
TEST(WavFileSink, FailedWriteLeavesTheOlderFileAndNoPartFile) {
  testing::InTempDir dir;
  testing::writeBytes("TX.WAV", "an older transmission");
  std::string error;
  auto sink = WavFileSink::open("TX.WAV", 11025, error);
  ASSERT_TRUE(sink) << error;
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again
  // afterwards.
  rlimit small = previous;
  small.rlim_cur = 4096;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the sink can report.
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  const std::vector<float> tone = secondOfTone();
  bool written = true;
  // Finishing is part of the attempt because buffered samples may meet the limit only there. The
  // first failure ends the loop, and after a failed write finish is not called.
  for (int i = 0; i < 4 && written; ++i) written = sink->write(tone.data(), tone.size(), error) && sink->finish(error);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  // The sink still exists here, so the failing call itself must have removed the part file, not
  // the destructor.
  EXPECT_FALSE(std::filesystem::exists("TX.WAV.part"));
  EXPECT_EQ(testing::readBytes("TX.WAV"), "an older transmission");
}

TEST(TransmitSink, OutputsThatCannotBeOpenedAreNamedAndNothingIsSent) {
  testing::TempDir dir;
  PlatformSettings settings;
  std::string message;
  settings.audioOutput = "file";
  settings.audioOutputFile = (dir.path() / "no such folder" / "TX.WAV").string();
  EXPECT_EQ(openTransmitSink(settings, message), nullptr);
  EXPECT_NE(message.find("cannot write \"" + settings.audioOutputFile + "\""), std::string::npos) << message;
  EXPECT_NE(message.find("sending nothing"), std::string::npos);
  settings.audioOutput = "playback";
  settings.audioOutputDevice = "no such device";
  EXPECT_EQ(openTransmitSink(settings, message), nullptr);
  EXPECT_NE(message.find("no sound playback device \"no such device\""), std::string::npos) << message;
  settings.audioOutput = "none";
  EXPECT_EQ(openTransmitSink(settings, message), nullptr);
  // No sink and no message means that silence was chosen; the text of the failure before it must
  // be gone.
  EXPECT_EQ(message, "");
}

TEST(TransmitSink, PlaybackDeviceTakesTheTone) {
  std::string error;
  auto sink = PlaybackSink::open("", 48000, error);  // SDL's dummy driver in the test environment
  ASSERT_TRUE(sink) << error;
  std::vector<float> quiet(480);
  EXPECT_TRUE(sink->write(quiet.data(), quiet.size(), error));
  EXPECT_TRUE(sink->finish(error));
}

TEST(ToneGenerator, CountsLoadAtEdgesTheGateStartsAndCutsAndLatchesTakeTimeOnlyWhileItIsOpen) {
  resetPcModel();
  resetVirtualCounter();
  // Static, so that the lambda can reach it without a capture; cleared because it would keep its
  // content if the test ran again in the same process.
  static std::vector<ToneHalfPeriod> halves;
  halves.clear();
  setToneListener([](const ToneHalfPeriod& h) { halves.push_back(h); });
  outPort(0x43, 0x00);  // a latch with the gate closed takes no time
  EXPECT_EQ(virtualCounter().now, 0u);
  outPort(0x61, 0x03);
  outPort(0x43, 0xB6);
  outPort(0x42, 0xE8), outPort(0x42, 0x03);  // 1000
  runClockUntil(2500);
  outPort(0x42, 0x58), outPort(0x42, 0x02);  // 600, loaded at the edge at 3000
  runClockUntil(4000);
  outPort(0x43, 0x80);  // latch channel 2: 6 counts pass, then 600 - (4006 - 3000 - 600) = 194 are left
  EXPECT_EQ(virtualCounter().now, 4006u);
  EXPECT_EQ(inPort(0x42) | inPort(0x42) << 8, 194);
  outPort(0x61, 0x00);  // the gate closes inside the half period that began at 3600
  runClockUntil(10000);
  // Edges at 0, 1000, 2000, 3000 and 3600; the next would be at 4200, but the gate closed at 4006.
  ASSERT_EQ(halves.size(), 5u);
  const uint64_t starts[] = {0, 1000, 2000, 3000, 3600};
  const uint32_t lengths[] = {1000, 1000, 1000, 600, 600};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(halves[i].start, starts[i]);
    // The cut half period is reported with its full 600 counts, and only the cut flag tells that
    // it stopped early.
    EXPECT_EQ(halves[i].length, lengths[i]);
    EXPECT_EQ(halves[i].high, i % 2 == 0);
    EXPECT_TRUE(halves[i].audible);
    EXPECT_EQ(halves[i].cut, i == 4);
  }
  setToneListener(nullptr);
}

}  // namespace
}  // namespace quelm::platform
