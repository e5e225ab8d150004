// A picture that waits for each line's sync (F-Run off) in the silence after a transmission: it
// ends when it lacks at most its last few lines, as a published sender's picture does; one cut
// off earlier (a fade) waits on for its sync.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/station_config.h"
#include "decode_helpers.h"
#include "rx/receiver_state.h"
#include "sstv_signal.h"

namespace quelm::testing {
namespace {

TEST(PictureEnd, SilenceEndsAPictureOnlyAtItsLastLines) {
  struct Case {
    int mode, lines;
    bool ends;
  };
  for (const Case c : {Case{22, 240, true}, Case{19, 240, true}, Case{23, 238, true}, Case{22, 200, false}}) {
    resetStation(c.mode);
    workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    ToneWriter w(8000, 0.5);
    w.silence(0.1);
    writeVis(w, sstvTiming(c.mode).visCode);
    writePicture(w, c.mode, colourBars(), c.lines);
    w.silence(3);
    const PictureCollector collector = receiveSamples(std::move(w.samples()), 8000);
    const std::vector<uint16_t>& rows = collector.rowNumbers();
    const auto ends = std::count(rows.begin(), rows.end(), LineRing::kEndMarker);
    // The header's end marker comes first; the picture's own closes it.
    EXPECT_EQ(ends, c.ends ? 2 : 1) << "mode " << c.mode << ", " << c.lines << " lines";
    EXPECT_GT(std::count_if(rows.begin(), rows.end(), [](uint16_t r) { return r != LineRing::kEndMarker; }), 190)
        << "mode " << c.mode;
  }
}

}  // namespace
}  // namespace quelm::testing
