// The mouse driver: positions in four horizontal units a pixel, kept within the ranges set, the
// button bits, and the desktop pointer over the station's window with the window's scale taken
// out.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display_window.h"
#include "platform/mouse_driver.h"
#include "platform/settings.h"
#include "platform/vbe_card.h"

namespace quelm::platform {
namespace {

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override { resetMouse(); }
  void TearDown() override {
    useHeadlessDisplay();
    resetVbeCard();
    resetMouse();
  }
};

TEST_F(MouseDriver, PositionsAreFourUnitsAPixelWithinTheRangesSet) {
  struct Case {
    int x, y;
    uint16_t cx, dx;
  };
  moveScriptedPointer(639, 479);
  EXPECT_EQ(mouseStatus().x, 2556);
  EXPECT_EQ(mouseStatus().y, 479);
  mouseSetMickeyRatio(10, 20);
  mouseSetHorizontalRange(1272, 16);  // either way round
  mouseSetVerticalRange(186, 437);
  for (const Case c : {Case{0, 0, 16, 186}, {639, 479, 1272, 437}, {200, 250, 800, 250}, {-5, 300, 16, 300}}) {
    moveScriptedPointer(c.x, c.y);
    EXPECT_EQ(mouseStatus().x, c.cx) << c.x << ", " << c.y;
    EXPECT_EQ(mouseStatus().y, c.dx) << c.x << ", " << c.y;
  }
  EXPECT_TRUE(mouseReset());
  moveScriptedPointer(639, 0);
  EXPECT_EQ(mouseStatus().x, 2556) << "a reset gives the whole screen back";
  EXPECT_EQ(mouseStatus().y, 0);
}

TEST_F(MouseDriver, ButtonBitsFollowPressesAndReleases) {
  EXPECT_EQ(mouseStatus().buttons, 0);
  setScriptedButton(kMouseLeftButton, true);
  EXPECT_EQ(mouseStatus().buttons, kMouseLeftButton);
  setScriptedButton(kMouseRightButton, true);
  EXPECT_EQ(mouseStatus().buttons, kMouseLeftButton | kMouseRightButton);
  setScriptedButton(kMouseLeftButton, false);
  EXPECT_EQ(mouseStatus().buttons, kMouseRightButton);
}

TEST_F(MouseDriver, DesktopPointerOverTheWindowIsTakenInScreenPixels) {
  platformSettings() = PlatformSettings{};
  useDisplayWindow(2);
  ASSERT_EQ(vbeSetMode(0x112), kVbeSuccess);
  ASSERT_TRUE(displayWindowOpen());
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; !window && id < 100; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_WarpMouseInWindow(window, 401, 601);  // window pixels, twice the screen's
  SDL_PumpEvents();
  moveScriptedPointer(10, 10);  // not used while the window is open
  mouseSetVerticalRange(0, 479);
  EXPECT_EQ(mouseStatus().x, 200 * kMouseUnitsPerPixel);
  EXPECT_EQ(mouseStatus().y, 300);
  const auto pointer = windowPointer();
  ASSERT_TRUE(pointer);
  EXPECT_EQ(pointer->x, 200);
  EXPECT_EQ(pointer->y, 300);
  useHeadlessDisplay();
  EXPECT_FALSE(windowPointer());
  EXPECT_EQ(mouseStatus().x, 10 * kMouseUnitsPerPixel) << "headless: the scripted pointer";
}

}  // namespace
}  // namespace quelm::platform
