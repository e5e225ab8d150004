/*
 * Checks the extended memory blocks: detection takes the configured size, allocation hands out
 * handles until the kilobytes are used up, and moves are checked against the block's bounds. The
 * state is global, so each test resets it and sets a size before it detects.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/xms.h"
#include "platform/settings.h"

namespace quelm {
namespace {

void detectWith(int kb) {
  resetXms();
  platform::platformSettings().xmsKilobytes = kb;
}

TEST(Xms, BlocksAreAllocatedMovedAndFreed) {
  detectWith(2048);
  ASSERT_EQ(XmsDetect(), 1);
  EXPECT_EQ(XmsFreeKb(), 2048u);
  const XmsHandle a = XmsAlloc(350), b = XmsAlloc(1000);
  ASSERT_NE(a, kNoXmsHandle);
  ASSERT_NE(b, kNoXmsHandle);
  EXPECT_NE(a, b);
  // 2048 - 350 - 1000 = 698, so a request for 699 must fail.
  EXPECT_EQ(XmsFreeKb(), 698u);
  EXPECT_EQ(XmsAlloc(699), kNoXmsHandle);

  const std::array<uint8_t, 6> data = {1, 2, 3, 4, 5, 6};
  // The last six bytes of the block: the move ends exactly on its bound.
  EXPECT_EQ(XmsStore(a, 350 * 1024 - 6, data.data(), 6), 0);
  std::array<uint8_t, 6> back{};
  EXPECT_EQ(XmsFetch(back.data(), a, 350 * 1024 - 6, 6), 0);
  EXPECT_EQ(back, data);

  EXPECT_EQ(XmsFree(a), 0);
  EXPECT_EQ(XmsFree(a), 1);
  EXPECT_EQ(XmsFreeKb(), 1048u);
}

TEST(Xms, RefusedMovesLeaveMemoryAlone) {
  detectWith(1024);
  ASSERT_EQ(XmsDetect(), 1);
  const XmsHandle h = XmsAlloc(1);
  std::array<uint8_t, 8> data{9, 9, 9, 9, 9, 9, 9, 9};
  // 1020 + 8 = 1028 passes the block's 1024 bytes, while 1016 + 8 below just fits.
  EXPECT_EQ(XmsStore(h, 1020, data.data(), 8), kXmsBadLength);
  // In 32 bits this offset plus 8 wraps round to 7, which a plain check of the sum would accept.
  EXPECT_EQ(XmsStore(h, 0xFFFFFFFF, data.data(), 8), kXmsBadLength);
  EXPECT_EQ(XmsStore(h + 1, 0, data.data(), 8), kXmsBadDestinationHandle);
  EXPECT_EQ(XmsFetch(data.data(), kNoXmsHandle, 0, 8), kXmsBadSourceHandle);
  EXPECT_EQ(XmsFetch(data.data(), h, 1020, 8), kXmsBadLength);
  EXPECT_EQ(data[0], 9);
  EXPECT_EQ(XmsFetch(data.data(), h, 1016, 8), 0);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(XmsFree(kNoXmsHandle), 1);
}

TEST(Xms, WithoutExtendedMemoryEverythingIsRefused) {
  detectWith(0);
  EXPECT_EQ(XmsDetect(), 0);
  EXPECT_EQ(XmsFreeKb(), 0u);
  EXPECT_EQ(XmsAlloc(1), kNoXmsHandle);
  EXPECT_EQ(XmsFree(1), 1);
  uint8_t byte = 0;
  EXPECT_EQ(XmsStore(1, 0, &byte, 1), 1);

  detectWith(1023);
  ASSERT_EQ(XmsDetect(), 1);
  EXPECT_EQ(XmsFreeKb(), 1023u);
}

TEST(Xms, DetectingAgainFreesEveryBlock) {
  detectWith(1024);
  XmsDetect();
  ASSERT_NE(XmsAlloc(1000), kNoXmsHandle);
  XmsDetect();
  EXPECT_EQ(XmsFreeKb(), 1024u);
}

}  // namespace
}  // namespace quelm
