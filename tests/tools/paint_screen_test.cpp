// The paint screen: the colour panel, the arrow that follows the pointer, the brush, the buttons
// and the keys that hand over to other screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "gfx/pixel_access.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "tools/paint_screen.h"
#include "tools_fixture.h"

namespace quelm::testing {
namespace {

class PaintScreen : public ToolsTest {
 protected:
  // Runs the paint screen; its i-th idle wait runs steps[i], the waits after the last press Esc.
  void paint(std::vector<std::function<void()>> steps) {
    std::size_t wait = 0;
    platform::setIdleDriver([&] {
      if (wait < steps.size()) steps[wait++]();
      else platform::pressKey({kKeyEscape});
    });
    OpenPaintScreen();
    EXPECT_EQ(wait, steps.size()) << "the screen closed early";
  }
  static std::function<void()> pointer(int x, int y) { return [=] { platform::moveScriptedPointer(x, y); }; }
  static std::function<void()> button(uint16_t b, bool down) { return [=] { platform::setScriptedButton(b, down); }; }
  std::function<void()> look(std::vector<uint32_t>& into) {
    return [this, &into] { into = screen(); };
  }
};

constexpr uint32_t kYellow = rgb(255, 255, 0);
constexpr uint16_t kLeft = platform::kMouseLeftButton, kRight = platform::kMouseRightButton;

uint32_t at(const std::vector<uint32_t>& s, int x, int y) { return s[static_cast<std::size_t>(y * 640 + x)]; }

TEST_F(PaintScreen, DownOnRedStepsTheSwatchFromWhiteToCyanAndStopsAtZero) {
  std::vector<uint32_t> atStart, afterNine, afterTen;
  press({"Esc"});
  paint({});
  EXPECT_EQ(std::string(paintScreenState().paintColourDigits.data(), 3), "999");
  paint({look(atStart), [] { for (int i = 0; i < 9; ++i) platform::pressKey({0, platform::scan::kDown}); },
         look(afterNine), [] { platform::pressKey({0, platform::scan::kDown}); }, look(afterTen)});
  EXPECT_EQ(at(atStart, 300, 80), kWhite);
  EXPECT_EQ(at(afterNine, 300, 80), rgb(0, 255, 255));
  EXPECT_EQ(afterTen, afterNine);
  EXPECT_EQ(std::string(paintScreenState().paintColourDigits.data(), 3), "099");
}

TEST_F(PaintScreen, ComponentAndDigitsStopAtTheirEndsAndSurviveReopening) {
  press({"Right", "Right", "Right", "Down", "Left", "Up", "Esc"});
  paint({});
  EXPECT_EQ(paintScreenState().paintComponent, 1);
  EXPECT_EQ(std::string(paintScreenState().paintColourDigits.data(), 3), "998");
  press({"Left", "Left", "Down", "Esc"});
  paint({});
  EXPECT_EQ(paintScreenState().paintComponent, 0);
  EXPECT_EQ(std::string(paintScreenState().paintColourDigits.data(), 3), "898");
}

// The brush is a rounded 5 x 5 mark up and left of the arrow's tip.
TEST_F(PaintScreen, LeftButtonPaintsTheBrushAtTheTip) {
  const char* const kMark[] = {
      ".......",  // y - 5
      "..###..",  // y - 4
      ".#####.",  // y - 3
      ".#####.",  // y - 2
      ".#####.",  // y - 1
      "..###..",  // y
      ".......",  // y + 1
  };  // columns x - 5 to x + 1
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{100, 300}, Case{4, 437}}) {
    paint({pointer(c.x, c.y), button(kLeft, true), button(kLeft, false), pointer(200, 200)});
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) {
        const int x = c.x - 5 + j, y = c.y - 5 + i;
        if (x < 0 || y > 437) continue;
        EXPECT_EQ(pixel(x, y), kMark[i][j] == '#' ? kWhite : kGrey) << "tip (" << c.x << ", " << c.y << "): " << x << ", " << y;
      }
  }
  EXPECT_EQ(pixel(0, 435), kWhite) << "at the leftmost position the brush reaches column 0";
}

TEST_F(PaintScreen, ArrowFollowsThePointerAndPutsBackWhatWasUnder) {
  const std::vector<uint32_t> before = screen();
  std::vector<uint32_t> first, moved, edge, bottom;
  paint({pointer(100, 300), look(first), pointer(150, 250), look(moved), pointer(318, 200), look(edge),
         pointer(100, 437), look(bottom)});
  for (auto [dx, dy] : {std::pair{0, 0}, {7, 7}, {0, 9}, {4, 9}, {0, 10}, {4, 10}, {5, 11}, {5, 12}, {6, 13}})
    EXPECT_EQ(at(first, 100 + dx, 300 + dy), kYellow) << dx << ", " << dy;
  for (auto [dx, dy] : {std::pair{1, 0}, {7, 8}, {1, 10}, {3, 11}, {4, 12}, {7, 13}, {0, 14}})
    EXPECT_EQ(at(first, 100 + dx, 300 + dy), kGrey) << dx << ", " << dy;
  for (int y = 300; y < 314; ++y)
    for (int x = 100; x < 108; ++x) ASSERT_EQ(at(moved, x, y), at(before, x, y)) << x << ", " << y;
  EXPECT_EQ(at(moved, 150, 250), kYellow);
  // At the window's right edge the arrow stays off the receive marker and the RX window.
  EXPECT_EQ(at(edge, 318, 207), kYellow);
  for (int x = 319; x <= 325; ++x) EXPECT_EQ(at(edge, x, 207), at(before, x, 207)) << x;
  // At the lowest position only its tip row is drawn: the function-key bar stays as it was.
  EXPECT_EQ(at(bottom, 100, 437), kYellow);
  for (int y = 438; y < 452; ++y)
    for (int x = 100; x < 108; ++x) ASSERT_EQ(at(bottom, x, y), at(before, x, y)) << x << ", " << y;
  EXPECT_EQ(screen(), before);
}

// Commands that redraw or send the TX window find it without the arrow, and the arrow's next
// move puts back nothing of the picture from before them: the window ends as the same command
// leaves it from the main screen.
TEST_F(PaintScreen, CommandsFindTheWindowWithoutTheArrow) {
  auto pattern = [] {
    for (int y = 182; y <= 437; ++y)
      for (int x = 0; x <= 639; ++x)
        if (x < 319) PutPixel(x, y, uint8_t(x), uint8_t(y), 40);
        else if (x > 320) PutPixel(x, y, 200, uint8_t(x ^ y), uint8_t(y));
  };
  auto txWindow = [this] {
    std::vector<uint32_t> w;
    for (int y = 182; y <= 437; ++y)
      for (int x = 0; x < 319; ++x) w.push_back(pixel(x, y));
    return w;
  };
  struct Case {
    const char* key;
    int x, y;  // the arrow, over what the command draws
  };
  for (const Case& c : {Case{"F6", 100, 300}, Case{"Alt-I", 10, 410}, Case{"T", 10, 186}}) {
    SCOPED_TRACE(c.key);
    pattern();
    press({c.key});
    runKeys();
    const std::vector<uint32_t> expected = txWindow();
    pattern();
    paint({pointer(c.x, c.y), [&] { press({c.key}); }, pointer(200, 250)});
    EXPECT_TRUE(txWindow() == expected);
  }
}

TEST_F(PaintScreen, RightButtonClosesAndLeavesNoCursor) {
  const std::vector<uint32_t> before = screen();
  paint({pointer(100, 300), button(kRight, true)});
  EXPECT_EQ(screen(), before);
}

TEST_F(PaintScreen, EscapeBeforeTheMouseWasReadLeavesTheScreenAsItWas) {
  const std::vector<uint32_t> before = screen();
  platform::moveScriptedPointer(100, 300);
  press({"Esc"});
  paint({});
  EXPECT_EQ(screen(), before);
}

TEST_F(PaintScreen, KeysOfOtherScreensCloseItAndAreHandedOn) {
  struct Case {
    const char* key;
    uint8_t handedOn;  // 0: the screen stays open until Esc
  };
  const Case cases[] = {{"Tab", 'W'}, {"Shift-Tab", 'F'}, {"S", 'S'}, {"f", 'f'}, {"F8", 'p'},
                        {"P", 0},     {"p", 0},         {"x", 0}};
  for (const Case& c : cases) {
    press({c.key});
    paint({});
    EXPECT_EQ(nextKey(), c.handedOn) << c.key;
    EXPECT_EQ(nextKey(), 0) << c.key;
  }
}

}  // namespace
}  // namespace quelm::testing
