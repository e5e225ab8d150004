// The main screen of a first start in a fresh folder, in each pixel format, compared with the
// committed screenshots in tests/data/screen/.
#include <gtest/gtest.h>

#include <string>

#include "controls/receive_options.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/widgets.h"
#include "golden_png.h"
#include "station/main_screen.h"
#include "temp_dir.h"
#include "test_display.h"

namespace quelm {
namespace {

class MainScreenGolden : public ::testing::TestWithParam<testing::ScreenFormat> {
 protected:
  testing::InTempDir dir;
};

TEST_P(MainScreenGolden, MatchesTheCommittedScreenshot) {
  resetConfigState();
  resetStationState();
  resetWidgets();
  resetReceiveOptions();
  ASSERT_TRUE(testing::openTestDisplay(GetParam()));
  testing::openTestXms(16384);
  loadConfig();
  copyOutConfig();
  drawMainScreen(0);
  testing::expectScreenMatchesGolden(std::string("screen/main_") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Formats, MainScreenGolden, ::testing::ValuesIn(testing::kScreenFormats),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quelm
