/*
 * Answers the mouse calls from one driver state and the desktop pointer. mouseStatus picks the
 * pointer, scales it to virtual units and clamps it to the ranges set before, so a range changes
 * what is reported and never moves the pointer.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/display_window.h"

namespace quelm::platform {

namespace {

constexpr int kVirtualWidth = 640 * kMouseUnitsPerPixel;
constexpr int kVirtualHeight = 480;

struct Range {
  int min, max;
};

struct MouseDriver {
  Range horizontal{0, kVirtualWidth - 1};
  Range vertical{0, kVirtualHeight - 1};
  int pointerX = 0, pointerY = 0;  // the scripted pointer, screen pixels
  uint16_t buttons = 0;            // its buttons
};

MouseDriver driver;

// std::clamp needs min <= max, which this ordering ensures.
Range ordered(int a, int b) { return a <= b ? Range{a, b} : Range{b, a}; }

uint16_t within(int v, Range r) { return static_cast<uint16_t>(std::clamp(v, r.min, r.max)); }

}  // namespace

// Only the ranges are restored; the scripted pointer and buttons stay, unlike in resetMouse.
bool mouseReset() {
  driver.horizontal = {0, kVirtualWidth - 1};
  driver.vertical = {0, kVirtualHeight - 1};
  return true;
}

void mouseSetMickeyRatio(int, int) {}

void mouseSetHorizontalRange(int min, int max) { driver.horizontal = ordered(min, max); }

void mouseSetVerticalRange(int min, int max) { driver.vertical = ordered(min, max); }

MouseStatus mouseStatus() {
  int x = driver.pointerX, y = driver.pointerY;
  uint16_t buttons = driver.buttons;
  // An open window's pointer replaces position and buttons together, so the two sources never mix.
  if (const auto desktop = windowPointer()) {
    x = desktop->x;
    y = desktop->y;
    buttons = static_cast<uint16_t>((desktop->left ? kMouseLeftButton : 0) | (desktop->right ? kMouseRightButton : 0));
  }
  // Pixel 100 becomes 400; with a horizontal range of 0 to 399 it is reported as 399.
  return {buttons, within(x * kMouseUnitsPerPixel, driver.horizontal), within(y, driver.vertical)};
}

void moveScriptedPointer(int x, int y) {
  driver.pointerX = x;
  driver.pointerY = y;
}

void setScriptedButton(uint16_t button, bool down) {
  driver.buttons = static_cast<uint16_t>(down ? driver.buttons | button : driver.buttons & ~button);
}

void resetMouse() { driver = MouseDriver{}; }

}  // namespace quelm::platform
