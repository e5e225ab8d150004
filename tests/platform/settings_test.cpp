#include <gtest/gtest.h>

#include <sstream>

#include "platform/settings.h"

namespace quelm::platform {
namespace {

TEST(PlatformSettings, DefaultsGoodLinesAndBadLines) {
  std::istringstream in(
      "# station PC\n"
      "\n"
      "window_scale = 3\n"
      "xms_kb = lots\n"
      "Clock_Correction_PPM = -12.5\n"
      "no equals sign here\n"
      "colour = blue\n"
      "window_scale = 9\n");
  std::ostringstream errors;
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 4);
  EXPECT_EQ(platformSettings().windowScale, 3);
  EXPECT_EQ(platformSettings().xmsKilobytes, 16384);
  EXPECT_DOUBLE_EQ(platformSettings().clockCorrectionPpm, -12.5);
  const std::string text = errors.str();
  for (const char* where : {"QUELM.INI:4:", "QUELM.INI:6:", "QUELM.INI:7:", "QUELM.INI:8:"})
    EXPECT_NE(text.find(where), std::string::npos) << where << " in " << text;
}

// Editors on some systems start a UTF-8 text with a byte-order mark.
TEST(PlatformSettings, ByteOrderMarkBeforeTheFirstKey) {
  std::istringstream in("\xEF\xBB\xBFwindow_scale = 4\n");
  std::ostringstream errors;
  EXPECT_EQ(readPlatformSettings(in, "QUELM.INI", errors), 0) << errors.str();
  EXPECT_EQ(platformSettings().windowScale, 4);
}

TEST(PlatformSettings, MissingFileMeansDefaults) {
  platformSettings().windowScale = 5;
  EXPECT_EQ(loadPlatformSettings("/nonexistent/QUELM.INI"), 0);
  EXPECT_EQ(platformSettings().windowScale, 2);
}

}  // namespace
}  // namespace quelm::platform
