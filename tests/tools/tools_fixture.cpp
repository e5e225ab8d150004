/*
 * Puts the tools' state and the mouse back before each test, around the base fixture's set-up, and
 * gives tests ways to read pixels, labels and keys.
 */
#include "tools_fixture.h"

#include <cstring>

#include "core/key_input.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/text.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "tools/fill_screen.h"
#include "tools/overlay_text.h"
#include "tools/paint_screen.h"

namespace quelm::testing {

void ToolsTest::SetUp() {
  resetOverlayText();
  StationTest::SetUp();
  resetFillScreen();
  resetPaintScreen();
  platform::resetMouse();
  // Installed after the base set-up, so this driver presses no Escape during it.
  platform::setIdleDriver([] { platform::pressKey({kKeyEscape}); });
}

void ToolsTest::TearDown() {
  // Removed first, so the base tear-down runs without it.
  platform::setIdleDriver(nullptr);
  StationTest::TearDown();
}

std::vector<uint32_t> ToolsTest::screen() {
  std::vector<uint32_t> s;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) s.push_back(pixel(x, y));
  return s;
}

bool ToolsTest::showsLabel(int x, int y, const char* text) {
  const int w = kMediumAdvance * static_cast<int>(std::strlen(text)), h = 14;
  std::vector<uint32_t> before;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) before.push_back(pixel(x + i, y + j));
  textCursor() = {x, y};
  // A label already there is unchanged by drawing it again, so any differing pixel means it was
  // not shown.
  DrawText(text, kMediumFont, 0);
  bool same = true;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const uint32_t was = before[static_cast<std::size_t>(j * w + i)];
      // A mismatch stops further comparing, but the loop still restores every saved pixel.
      same = same && pixel(x + i, y + j) == was;
      PutPixel(x + i, y + j, was >> 16 & 0xFF, was >> 8 & 0xFF, was & 0xFF);
    }
  return same;
}

uint8_t ToolsTest::nextKey() { return keyWaiting() ? readKey() : 0; }

}  // namespace quelm::testing
