// Pictures land where the sender put them: natural photos from the independent generator at
// 48 kHz within half a column, after their VIS header or without one, and within half a row
// after their header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "picture_placement.h"
#include "test_photos.h"

namespace quelm::testing {
namespace {

constexpr int kRate = 48000;

TEST(PicturePlacement, PhotosLandWhereSent) {
  for (int mode : {0, 11, 22, 23})
    for (bool vis : {true, false})
      for (const char* name : {"chelsea", "ihc", "rocket"}) {
        const TestPicture photo = testPhoto(name);
        resetStation(mode);
        SignalOptions o{kRate};
        o.vis = vis;
        PictureCollector c = receiveSamples(sstvSignal(mode, photo, o), kRate);
        const auto where = ::testing::Message() << name << ", mode " << mode << (vis ? " after its header" : " without header");
        ASSERT_EQ(c.pictures().size(), 1u) << where;
        const int rows = std::min(256, int{modeDescriptor(mode).lineCount});
        const TestPicture got = receivedRgb(c.pictures()[0]);
        const Placement p = picturePlacement(got, photo, rows);
        EXPECT_LE(std::abs(p.x), 0.5) << where;
        // Without its header a picture begins at the line the receiver first locks to.
        if (vis) {
          EXPECT_LE(std::abs(p.y), 0.5) << where;
        }
      }
}

}  // namespace
}  // namespace quelm::testing
