// Line timing that follows the sync pulses: signals from senders whose sample clocks run off
// by hundreds of ppm come out straight, with F-Run on or off, and as good as on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 11025;

void setFreeRun(bool on) {
  uint16_t& flags = workingConfig().stationFlags;
  flags = static_cast<uint16_t>(on ? flags | kFlagFreeRun : flags & ~kFlagFreeRun);
}

// The bar edges' drift from row 16 to row 220, in columns.
double slant(const ReceivedPicture& p) { return barEdgePosition(p, 220, false) - barEdgePosition(p, 16, false); }

// A mode received from signals at a sample rate.
struct RatedMode {
  int mode;
  int rate;
};

void PrintTo(const RatedMode& m, std::ostream* out) { *out << "mode " << m.mode << " at " << m.rate << " Hz"; }

// Every mode the track places at the rate of the first sound cards, and the sharpest of Martin and
// Robot 36 at today's 48 kHz.
constexpr RatedMode kOffClockModes[] = {{0, kRate},  {1, kRate},  {11, kRate}, {12, kRate}, {15, kRate},
                                        {10, kRate}, {22, kRate}, {0, 48000},  {22, 48000}};

TEST(SyncTrack, OffClockSendersComeOutStraight) {
  for (const auto [mode, rate] : kOffClockModes)
    for (double ppm : {-500.0, -100.0, 100.0, 500.0})
      for (bool freeRun : {true, false}) {
        resetStation(mode);
        setFreeRun(freeRun);
        SignalOptions o{rate};
        o.clockPpm = ppm;
        PictureCollector c = receiveSamples(sstvSignal(mode, colourBars(), o), rate);
        const auto where = ::testing::Message() << "mode " << mode << " at " << rate << " Hz, " << ppm
                                                << " ppm, F-Run " << freeRun;
        ASSERT_EQ(c.pictures().size(), 1u) << where;
        const double s = slant(c.pictures()[0]);
        EXPECT_LE(std::abs(s), 1.0) << where;
      }
}

// Natural photos from senders 500 ppm off either way come out within a decibel of the same
// photo on time in every mode with a published timing the track places, with F-Run on or off:
// straight, and where the on-time one lies to a fraction of a column, on which the clean picture
// of a sharp mode hangs. At 48 kHz the Robot levels detected must not hang on the clock either:
// the bright photo (ihc) hardly leaves the studio range.
class OffClockPhotos : public ::testing::TestWithParam<RatedMode> {};

// At 11,025 Hz a signal from a sender whose clock is off reads about 3 dB below the same signal
// on time on the SNR measured, clean as 28 dB, where the Robot levels detected cannot tell the
// bright photo from a studio signal in noise: that rate takes the levels sent, full range, and
// tests the track alone.
PictureCollector receiveOffClockPhoto(std::vector<float> samples, int rate) {
  if (rate != kRate) return receiveSamples(std::move(samples), rate);
  HeadlessReception settings;
  settings.robotLevels = RobotLevels::Full;
  PictureCollector c;
  receiveHeadless(std::make_unique<MemorySource>(std::move(samples), rate), settings, c);
  return c;
}

TEST_P(OffClockPhotos, AsGoodAsOnTime) {
  const auto [mode, rate] = GetParam();
  for (bool freeRun : {true, false})
    for (const char* name : {"chelsea", "ihc", "rocket"}) {
      const TestPicture photo = testPhoto(name);
      double psnr[3] = {};
      const double clocks[3] = {0, -500, 500};
      for (int i = 0; i < 3; ++i) {
        resetStation(mode);
        setFreeRun(freeRun);
        SignalOptions o{rate};
        o.clockPpm = clocks[i];
        PictureCollector c = receiveOffClockPhoto(sstvSignal(mode, photo, o), rate);
        ASSERT_EQ(c.pictures().size(), 1u) << name << " at " << clocks[i] << " ppm, F-Run " << freeRun;
        psnr[i] = alignedPsnr(receivedRgb(c.pictures()[0]), photo, std::min(256, int{modeDescriptor(mode).lineCount}));
      }
      std::printf("%s F%d %.2f %.2f %.2f\n", name, int{freeRun}, psnr[0], psnr[1], psnr[2]);
      for (int i = 1; i < 3; ++i)
        EXPECT_GT(psnr[i], psnr[0] - 1) << name << " at " << clocks[i] << " ppm, F-Run " << freeRun;
    }
}

INSTANTIATE_TEST_SUITE_P(SyncTrack, OffClockPhotos, ::testing::ValuesIn(kOffClockModes),
                         [](const ::testing::TestParamInfo<RatedMode>& p) {
                           const std::string mode = "Mode" + std::to_string(p.param.mode);
                           return p.param.rate == kRate ? mode : mode + "At" + std::to_string(p.param.rate);
                         });

// F-Run is free of the lock search and of the header, not of the sync track: a picture sent
// without its header, from a sender 500 ppm off, after the station has listened to noise for a
// while (and begun a picture of it), starts on the track and comes out as straight and as good
// as the same transmission on time.
TEST(SyncTrack, FreeRunPicturesWithoutHeaderFollowTheSyncs) {
  const TestPicture photo = testPhoto("chelsea");
  for (int mode : {0, 1, 11, 12, 15, 10, 22}) {
    auto receive = [mode](const TestPicture& picture, double ppm) {
      resetStation(mode);
      setFreeRun(true);
      SignalOptions o{kRate};
      o.vis = false;
      o.clockPpm = ppm;
      o.leadSeconds = 20.7;
      o.snrDb = 20;
      return receiveSamples(sstvSignal(mode, picture, o), kRate);
    };
    PictureCollector onTime = receive(photo, 0);
    const int rows = std::min(256, int{modeDescriptor(mode).lineCount});
    ASSERT_EQ(onTime.pictures().size(), 1u) << "mode " << mode;
    const double psnrOnTime = alignedPsnr(receivedRgb(onTime.pictures()[0]), photo, rows);
    for (double ppm : {-500.0, 500.0}) {
      const auto where = ::testing::Message() << "mode " << mode << " at " << ppm << " ppm";
      PictureCollector bars = receive(colourBars(), ppm);
      ASSERT_EQ(bars.pictures().size(), 1u) << where;
      EXPECT_LE(std::abs(slant(bars.pictures()[0])), 1.0) << where;
      PictureCollector c = receive(photo, ppm);
      ASSERT_EQ(c.pictures().size(), 1u) << where;
      EXPECT_GT(alignedPsnr(receivedRgb(c.pictures()[0]), photo, rows), psnrOnTime - 1) << where;
    }
  }
}

}  // namespace
}  // namespace quelm::testing
