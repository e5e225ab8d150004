// Pixels spread evenly over a scan, stepped one after the other as the receiver takes them: the
// same counts as worked out pixel by pixel, whatever pixel a scan is entered at and when the
// calibration changes the scan's length.
#include <gtest/gtest.h>

#include "modes/even_pixels.h"
#include "modes/further_modes.h"

namespace quelm {
namespace {

TEST(EvenPixelSteps, AsEachPixelWorkedOutAlone) {
  for (int m = kFurtherModeFirst; m < kAllModeCount; ++m) {
    ModeDescriptor mode = furtherMode(m).descriptor;
    EvenPixelSteps steps;
    uint32_t scan = 0;
    for (unsigned x = 0; x < mode.pixelCount; ++x) {
      const uint16_t counts = steps.counts(mode, x);
      ASSERT_EQ(counts, evenPixelCounts(mode, x)) << "mode " << m << ", pixel " << x;
      scan += counts;
    }
    EXPECT_EQ(scan, scanCounts(mode)) << "mode " << m;
    // Entered in the middle (a line placed by its header), then again from the start.
    for (unsigned x : {mode.pixelCount / 3u, mode.pixelCount / 3u + 1, 0u, 1u})
      EXPECT_EQ(steps.counts(mode, x), evenPixelCounts(mode, x)) << "mode " << m << ", pixel " << x;
    // A calibration lengthens the pixels while a scan is under way.
    ++mode.pixelTime;
    mode.stretchColumn = static_cast<uint16_t>(mode.pixelCount / 2);
    for (unsigned x = 2; x < mode.pixelCount; ++x)
      ASSERT_EQ(steps.counts(mode, x), evenPixelCounts(mode, x)) << "mode " << m << " calibrated, pixel " << x;
  }
}

}  // namespace
}  // namespace quelm
