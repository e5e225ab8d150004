// Line timing that follows the sync pulses: signals from senders whose sample clocks run off
// by hundreds of ppm come out straight, with F-Run on or off, and as good as on time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"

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
        std::printf("mode %d %+.0f ppm F-Run %d: slant %.2f\n", mode, ppm, freeRun, s);
        EXPECT_LE(std::abs(s), 1.0) << where;
      }
}

}  // namespace
}  // namespace quelm::testing
