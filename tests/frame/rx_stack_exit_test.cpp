/*
 * Fills the stack of received pictures through StoreRxRow, then leaves by Alt-X to check that the
 * exit path gives back all the extended memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/xms.h"
#include "gfx/display_info.h"
#include "gfx/pixel_access.h"
#include "station_fixture.h"
#include "store/rx_stack.h"

namespace quelm {
namespace {

class StackAtExit : public testing::StationTest {};

TEST_F(StackAtExit, TheMainScreenSetsTheStackUpAndLeavingFreesEveryBlock) {
  ASSERT_TRUE(rxStackSetUp());
  // All bytes are 0xFF, so the row is white at whatever pixel size the display has.
  const std::vector<uint8_t> row(320 * std::size_t(displayInfo().bytesPerPixel), 0xFF);
  for (int picture = 0; picture < 3; ++picture) {
    for (int r = 0; r < 256; ++r) StoreRxRow(row.data(), r);
    StoreRxRow(nullptr, -1);
  }
  EXPECT_EQ(rxStack().pictureCount, 3);
  EXPECT_EQ(pixel(380, 130), 0xFFFFFFu);  // slot 13 shows the white picture
  // Shows that blocks were really taken; otherwise the last check would prove nothing.
  EXPECT_LT(XmsFreeKb(), 16384u);

  press({"Alt-X", "Return"});
  EXPECT_THROW(runKeys(), testing::StationExited);
  EXPECT_EQ(XmsFreeKb(), 16384u);
}

}  // namespace
}  // namespace quelm
