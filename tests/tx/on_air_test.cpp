// The station on the air with today's stations (on_air standard), measured from the audio it
// sends with the independent reference decoder: every mode's line period against the published
// one, and Robot 36 received as well as an exact standard signal of the same picture.
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_line_periods.h"
#include "natural_photos.h"
#include "platform/settings.h"
#include "reference_decoder.h"
#include "rx/headless_reception.h"
#include "sstv_signal.h"
#include "temp_dir.h"
#include "test_photos.h"
#include "test_picture.h"
#include "tx_fixture.h"
#include "wav_writer.h"

namespace quelm::testing {
namespace {

class OnAir : public TransmitterTest {
 protected:
  // What the station sends of its TX window in `mode`, as audio at `rate`.
  std::vector<float> sentAudio(int mode, const char* onAir, int rate) {
    platform::PlatformSettings& settings = platform::platformSettings();
    settings.onAir = onAir;
    settings.audioOutput = "file";
    settings.audioOutputFile = (dir_.path() / "tx.wav").string();
    settings.audioOutputRate = rate;
    restartMachine();
    at(1000, [this] { windowSent = txWindow(); });  // the header label drawn, nothing sent yet
    transmitIn(mode);
    return readSoundFile(settings.audioOutputFile);
  }
  std::vector<uint32_t> windowSent;  // the TX window as the last transmission sent it

 private:
  TempDir dir_;
};

class LinePeriodSent : public OnAir, public ::testing::WithParamInterface<int> {};

TEST_P(LinePeriodSent, WithinTwoPpmOfThePublishedOne) {
  const int mode = GetParam();
  fill({128, 128, 128});
  // The station sends rows 1 to 254 in SC-2 60 to 180.
  const int lines = mode >= 8 && mode <= 10 ? 254 : 0;
  const ReferenceDecoding got = referenceDecode(sentAudio(mode, "standard", 11025), 11025, mode, lines);
  const double published = modeLinePeriod(mode).publishedMs;
  const double ppm = (got.linePeriodMs / published - 1) * 1e6;
  std::printf("mode %d: line period %.5f ms, %+.2f ppm against %.5f ms\n", mode, got.linePeriodMs, ppm, published);
  EXPECT_NEAR(ppm, 0, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryPublishedMode, LinePeriodSent,
                         ::testing::Values(0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 22, 23, 27, 28, 29,
                                           30, 31, 32, 33),
                         [](const ::testing::TestParamInfo<int>& p) { return "Mode" + std::to_string(p.param); });

// Robot 36 of a natural scene: what the station sends, and an exact standard signal of the same
// picture (the TX window as it went out: the scene with the header label), each received by the
// station and by the reference decoder.
class Robot36 : public OnAir {
 protected:
  static constexpr int kRate = 48000;
  static constexpr int kFirstRow = 14;  // the first TX row Robot 36 sends
  static constexpr int kLines = 240;

  void SetUp() override {
    OnAir::SetUp();
    const TestPicture scene = naturalScene();
    paint([&](int x, int row) {
      const Rgb& p = scene.at(x, row);
      return Colour{p.r, p.g, p.b};
    });
  }

  // The lines as sent, from the TX window with its label (column 318 twice).
  TestPicture sentPicture() {
    const std::vector<uint32_t>& window = windowSent;
    TestPicture p;
    p.height = kLines;
    p.pixels.resize(static_cast<std::size_t>(p.width * p.height));
    for (int y = 0; y < kLines; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uint32_t c = window[static_cast<std::size_t>((kFirstRow + y) * 319 + std::min(x, 318))];
        p.at(x, y) = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
      }
    return p;
  }

  struct Quality {
    double station, reference;  // PSNR in dB
  };

  Quality received(const std::vector<float>& audio, const TestPicture& sent) {
    resetStation(22);
    PictureCollector c = receiveSamples(audio, kRate);
    EXPECT_EQ(c.pictures().size(), 1u);
    const double station = c.pictures().empty() ? 0 : pictureQuality(c.pictures()[0].pixels, sent, kLines);
    const double reference = picturePsnr(referenceDecode(audio, kRate, 22).picture, sent, 4, kLines - 5);
    return {station, reference};
  }
};

TEST_F(Robot36, SentAsWellAsAnExactStandardSignal) {
  const std::vector<float> sent = sentAudio(22, "standard", kRate);
  const TestPicture picture = sentPicture();
  const Quality station = received(sent, picture);
  const Quality exact = received(sstvSignal(22, picture, SignalOptions{kRate}), picture);
  std::printf("Robot 36 sent by the station: %.1f dB at the station, %.1f dB at the reference decoder\n",
              station.station, station.reference);
  std::printf("exact standard signal:        %.1f dB at the station, %.1f dB at the reference decoder\n",
              exact.station, exact.reference);
  EXPECT_GT(station.station, exact.station - 1);
  EXPECT_GT(station.reference, exact.reference - 1);
}

// Studio-range levels sent are received as well as full-range ones when the receiver expects
// them, and come out flat when it does not.
TEST_F(Robot36, StudioLevelsSentAndReceived) {
  platform::platformSettings().robotLevels = "studio";
  const std::vector<float> audio = sentAudio(22, "standard", kRate);
  const TestPicture picture = sentPicture();
  auto quality = [&](bool studio) {
    resetStation(22);
    HeadlessReception settings;
    settings.robotLevels = studio ? RobotLevels::Studio : RobotLevels::Full;
    PictureCollector c;
    receiveHeadless(std::make_unique<MemorySource>(audio, kRate), settings, c);
    return c.pictures().empty() ? 0.0 : pictureQuality(c.pictures()[0].pixels, picture, kLines);
  };
  const double studio = quality(true), full = quality(false);
  std::printf("studio levels received as studio %.1f dB, as full range %.1f dB\n", studio, full);
  EXPECT_GT(studio, 27);
  EXPECT_GT(studio, full + 1.5);
}


// Robot 36 and 72 of the natural photos: what the station sends against an exact standard signal
// of the same picture (the TX window as it went out), each received by the station and by the
// reference decoder, as the mean PSNR over the photos.
struct RobotSent {
  int mode;
  double stationLossDb;  // at most this much below the exact signal at the station's receiver
};

class RobotPhotosSent : public OnAir, public ::testing::WithParamInterface<RobotSent> {
 protected:
  static constexpr int kRate = 48000;
  static constexpr int kFirstRow = 14;  // the first TX row the Robot modes send
  static constexpr int kLines = 240;
  TestPicture sentPicture() {
    const std::vector<uint32_t>& window = windowSent;
    TestPicture p;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uint32_t c = window[static_cast<std::size_t>(std::min(kFirstRow + y, 255) * 319 + std::min(x, 318))];
        p.at(x, y) = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
      }
    return p;
  }
};

TEST_P(RobotPhotosSent, AsWellAsAnExactStandardSignal) {
  const int mode = GetParam().mode;
  struct Sums {
    double station = 0, reference = 0;
  } sent, exact;
  auto add = [&](Sums& sums, const std::vector<float>& audio, const TestPicture& picture) {
    resetStation(mode);
    PictureCollector c = receiveSamples(audio, kRate);
    ASSERT_EQ(c.pictures().size(), 1u);
    sums.station += photoPsnr(c.pictures()[0].pixels, picture, kLines);
    sums.reference += photoPsnr(referenceDecode(audio, kRate, mode).picture, picture, kLines);
  };
  for (const NamedPhoto& photo : naturalPhotos()) {
    paint([&](int x, int row) {
      const Rgb& p = photo.picture.at(x, std::max(row - kFirstRow, 0));
      return Colour{p.r, p.g, p.b};
    });
    const std::vector<float> audio = sentAudio(mode, "standard", kRate);
    const TestPicture picture = sentPicture();
    add(sent, audio, picture);
    add(exact, sstvSignal(mode, picture, SignalOptions{kRate}), picture);
  }
  const double n = static_cast<double>(naturalPhotos().size());
  std::printf("mode %d sent by the station: %.2f dB at the station, %.2f dB at the reference decoder\n", mode,
              sent.station / n, sent.reference / n);
  std::printf("exact standard signal:      %.2f dB at the station, %.2f dB at the reference decoder\n",
              exact.station / n, exact.reference / n);
  EXPECT_GT(sent.station, exact.station - GetParam().stationLossDb * n);
  EXPECT_GT(sent.reference, exact.reference - 0.5 * n);
}

// Robot 72 as sent loses 0.8 dB against the exact signal at the station's receiver only (0.1 dB
// at the reference decoder; the bright photo 1.4 dB, now that its full range is detected in both
// rather than neither); not explained yet.
INSTANTIATE_TEST_SUITE_P(Robot, RobotPhotosSent, ::testing::Values(RobotSent{22, 0.5}, RobotSent{23, 0.9}));

// The Robot b/w modes go out in their published line (a 1200 Hz sync of the published length,
// then the scan), so the receiver measures their syncs on tune, as those of any standard sender.
class RobotMonochromeSent : public OnAir, public ::testing::WithParamInterface<int> {};

TEST_P(RobotMonochromeSent, AsAStandardSender) {
  const int mode = GetParam();
  constexpr int kRate = 11025;
  const TestPicture photo = testPhoto("chelsea");
  paint([&](int x, int row) {
    const Rgb& p = photo.at(x, row);
    return Colour{p.r, p.g, p.b};
  });
  const std::vector<float> audio = sentAudio(mode, "standard", kRate);
  resetStation(mode);
  PictureCollector c = receiveSamples(audio, kRate);
  ASSERT_EQ(c.pictures().size(), 1u);
  EXPECT_NEAR(c.pictures()[0].offsetHz, 0, 3);
}

INSTANTIATE_TEST_SUITE_P(Robot, RobotMonochromeSent, ::testing::Values(17, 18, 19),
                         [](const ::testing::TestParamInfo<int>& p) { return "Mode" + std::to_string(p.param); });

}  // namespace
}  // namespace quelm::testing
