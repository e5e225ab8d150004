// Line timing that follows the sync pulses: signals from senders whose sample clocks run off
// by hundreds of ppm come out straight, with F-Run on or off, and as good as on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

TEST(SyncTrack, OffClockSendersComeOutStraight) {
  for (int mode : {0, 1, 11, 12, 15, 10, 22})
    for (double ppm : {-500.0, -100.0, 100.0, 500.0})
      for (bool freeRun : {true, false}) {
        resetStation(mode);
        setFreeRun(freeRun);
        SignalOptions o{kRate};
        o.clockPpm = ppm;
        PictureCollector c = receiveSamples(sstvSignal(mode, colourBars(), o), kRate);
        const auto where = ::testing::Message() << "mode " << mode << " at " << ppm << " ppm, F-Run " << freeRun;
        ASSERT_EQ(c.pictures().size(), 1u) << where;
        const double s = slant(c.pictures()[0]);
        EXPECT_LE(std::abs(s), 1.0) << where;
      }
}

// Natural photos from senders 500 ppm off either way come out within a decibel of the same
// photo on time in M1, S1 and R36: straight, and where the on-time one lies to a fraction of a
// column, on which the clean picture of a sharp mode hangs.
TEST(SyncTrack, OffClockPhotosAsGoodAsOnTime) {
  for (const char* name : {"chelsea", "ihc", "rocket"}) {
    const TestPicture photo = testPhoto(name);
    for (int k = 0; k < 3; ++k) {
      const int mode = k == 0 ? 0 : k == 1 ? 11 : 22;
      double psnr[3] = {};
      const double clocks[3] = {0, -500, 500};
      for (int i = 0; i < 3; ++i) {
        resetStation(mode);
        setFreeRun(modeDescriptor(mode).forceFreeRun != 0);
        SignalOptions o{kRate};
        o.clockPpm = clocks[i];
        PictureCollector c = receiveSamples(sstvSignal(mode, photo, o), kRate);
        ASSERT_EQ(c.pictures().size(), 1u) << name << ", mode " << mode << " at " << clocks[i] << " ppm";
        psnr[i] = alignedPsnr(receivedRgb(c.pictures()[0]), photo, std::min(256, int{modeDescriptor(mode).lineCount}));
      }
      for (int i = 1; i < 3; ++i) EXPECT_GT(psnr[i], psnr[0] - 1) << name << ", mode " << mode << " at " << clocks[i] << " ppm";
    }
  }
}

}  // namespace
}  // namespace quelm::testing
