#include "key_wait_spy.h"

#include "frame/key_input.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "platform/idle.h"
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

KeyWaitSpy::KeyWaitSpy() {
  platform::setIdleDriver([this] {
    screens_.push_back(grabScreen());
    platform::pressKey({kKeyReturn});
  });
}

KeyWaitSpy::~KeyWaitSpy() { platform::setIdleDriver(nullptr); }

bool KeyWaitSpy::showed(int i, const std::string& lines, int x, int y, int count) const {
  if (i < 0 || i >= waits()) return false;
  const int w = TextWindowWidth(lines.data()), h = TextWindowHeight(lines.data(), count);
  OpenTextWindow(lines.data(), x, y, count);
  bool same = true;
  for (int py = y; py <= y + h && same; ++py)
    for (int px = x; px <= x + w && same; ++px)
      same = GetPixel(px, py) == screens_[i][std::size_t(py) * kScreenWidth + px];
  CloseTextWindow();
  return same;
}

bool KeyWaitSpy::showedError(int i, const char* message, int x, int y) const {
  return showed(i, ErrorWindowLines(message), x, y, 3);
}

bool KeyWaitSpy::onlyError(const char* message, int x, int y) const {
  return waits() == 1 && showedError(0, message, x, y);
}

}  // namespace quelm::testing
