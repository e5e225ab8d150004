/*
 * Installs an idle driver that, at each key wait, runs the test's callback, stores a copy of the
 * screen and then presses the scripted keys. The window checks work afterwards: they draw the
 * expected window afresh, copy the screen again and compare just the window's rectangle with the
 * stored copy, so the background around it does not matter.
 */
#include "key_wait_spy.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/key_input.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "platform/idle.h"
#include "platform/key_names.h"
#include "platform/keyboard.h"

namespace quelm::testing {

namespace {

std::vector<uint32_t> grabScreen() {
  std::vector<uint32_t> screen(std::size_t{kScreenWidth} * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) screen[std::size_t(y) * kScreenWidth + x] = GetPixel(x, y);
  return screen;
}

}  // namespace

KeyWaitSpy::KeyWaitSpy() : KeyWaitSpy(std::vector<std::string>{}) {}

KeyWaitSpy::KeyWaitSpy(std::vector<std::string> answers, std::function<void(int)> atWait)
    : answers_(std::move(answers)), atWait_(std::move(atWait)) {
  listen();
}

void KeyWaitSpy::listen() {
  // The driver captures this, so the spy must stay at one address and the destructor must remove
  // the driver.
  platform::setIdleDriver([this] {
    // The number of screens kept so far is this wait's index, so it is read before push_back adds
    // one.
    const std::size_t i = screens_.size();
    if (atWait_) atWait_(static_cast<int>(i));
    screens_.push_back(grabScreen());
    if (i >= answers_.size()) {
      platform::pressKey({kKeyReturn});
      return;
    }
    std::istringstream names(answers_[i]);
    for (std::string name; names >> name;) {
      // An unknown name records a test failure and presses nothing, but the names after it are
      // still handled.
      const auto key = platform::keyBytesForName(name);
      if (!key) ADD_FAILURE() << "no key named " << name;
      for (uint8_t b : key ? *key : std::vector<uint8_t>{}) platform::pressKey({b});
    }
  });
}

KeyWaitSpy::~KeyWaitSpy() { platform::setIdleDriver(nullptr); }

uint32_t KeyWaitSpy::pixelAt(int i, int x, int y) const {
  return screens_.at(std::size_t(i))[std::size_t(y) * kScreenWidth + x];
}

bool KeyWaitSpy::sameIn(int i, const std::vector<uint32_t>& screen, int x, int y, int w, int h) const {
  // Both ends are included: x = 100 and w = 50 compare columns 100 to 150, 51 in all.
  for (int py = y; py <= y + h; ++py)
    for (int px = x; px <= x + w; ++px) {
      const std::size_t at = std::size_t(py) * kScreenWidth + px;
      if (screen[at] != screens_[std::size_t(i)][at]) return false;
    }
  return true;
}

bool KeyWaitSpy::showed(int i, const std::string& lines, int x, int y, int count) const {
  if (i < 0 || i >= waits()) return false;
  OpenTextWindow(lines.data(), x, y, count);
  const std::vector<uint32_t> drawn = grabScreen();
  CloseTextWindow();
  return sameIn(i, drawn, x, y, TextWindowWidth(lines.data()), TextWindowHeight(lines.data(), count));
}

bool KeyWaitSpy::showedChoice(int i, const std::string& lines, int x, int y, int count, int columns, int rows) {
  if (i < 0 || i >= waits()) return false;
  std::vector<uint32_t> drawn;
  // ChoiceDialog waits for a key itself. The spy's own driver would add that wait to screens_ and
  // raise waits(), so a temporary driver copies the screen and presses Escape, and listen() then
  // restores the usual one.
  platform::setIdleDriver([&] {
    drawn = grabScreen();
    platform::pressKey({kKeyEscape});
  });
  ChoiceDialog(lines.data(), x, y, count, columns, rows);
  listen();
  return sameIn(i, drawn, x, y, TextWindowWidth(lines.data()), TextWindowHeight(lines.data(), count));
}

bool KeyWaitSpy::showedError(int i, const char* message, int x, int y) const {
  return showed(i, ErrorWindowLines(message), x, y, 3);
}

bool KeyWaitSpy::onlyError(const char* message, int x, int y) const {
  return waits() == 1 && showedError(0, message, x, y);
}

}  // namespace quelm::testing
