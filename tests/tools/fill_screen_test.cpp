// The fill screen: choosing a card and the gradient settings with the arrow keys, its help
// window, and the keys that hand over to other screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "core/station_config.h"
#include "key_wait_spy.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "core/station_state.h"
#include "tools/fill_screen.h"
#include "tools/paint_screen.h"
#include "tools_fixture.h"

namespace quelm::testing {
namespace {

class FillScreen : public ToolsTest {};

std::vector<const char*> repeated(const char* key, int n) { return std::vector<const char*>(static_cast<std::size_t>(n), key); }

// The cards lie in two rows of three, so Down leads from card 1 to card 4. On the gradient card,
// number 2, Up and Down change the chosen digit instead, and Right passes through red, green and
// blue before it leaves the card.
TEST_F(FillScreen, ArrowKeysChooseTheCardAndStepTheGradientSettings) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    int card, component;
    const char* settings;
  };
  // Takes `a` by value, so toGradient itself stays as it is for the next case.
  auto then = [](std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<const char*> toGradient = {"Right", "Right"};
  // Upwards a digit runs "+", 0 to 9, "-", with no wrap at the ends. From "005" nine Ups bring red
  // to 9 and the tenth to "-". Nine Rights from card 0 use two to reach card 2, two for green and
  // blue and three to reach card 5; the last two do nothing.
  const Case cases[] = {
      {"Up on red 9 gives -", then(toGradient, repeated("Up", 10)), 2, 0, "-05"},
      {"and - stays", then(toGradient, repeated("Up", 11)), 2, 0, "-05"},
      {"Down on red 0 gives +, and + stays", then(toGradient, {"Down", "Down"}), 2, 0, "+05"},
      {"Down on - gives 9", then(then(toGradient, repeated("Up", 10)), {"Down"}), 2, 0, "905"},
      {"Right steps the components", then(toGradient, {"Right", "Up"}), 2, 1, "015"},
      {"Right from blue goes on to card 3", then(toGradient, {"Right", "Right", "Right"}), 3, 2, "005"},
      {"Right from card 5 stays", repeated("Right", 9), 5, 2, "005"},
      {"Left from card 2 with red goes to card 1", then(toGradient, {"Left"}), 1, 0, "005"},
      {"Left from card 0 stays", {"Left"}, 0, 0, "005"},
      {"Down from card 1 selects card 4", {"Right", "Down"}, 4, 0, "005"},
      {"Up from card 4 selects card 1", {"Right", "Down", "Up"}, 1, 0, "005"},
      {"Down on card 3 and Up on card 0 change nothing", {"Up", "Down", "Down"}, 3, 0, "005"},
  };
  for (const Case& c : cases) {
    // The selection outlives the screen, so without the reset a case would start where the
    // previous one stopped.
    resetFillScreen();
    // Four bytes: the three digits and the zero that EXPECT_STREQ needs to find the end.
    std::memcpy(workingConfig().testCardSettings.data(), "005", 4);
    for (const char* k : c.keys) press({k});
    press({"Esc"});
    OpenFillScreen();
    EXPECT_EQ(fillScreenState().selectedCard, c.card) << c.what;
    EXPECT_EQ(fillScreenState().selectedComponent, c.component) << c.what;
    EXPECT_STREQ(reinterpret_cast<const char*>(workingConfig().testCardSettings.data()), c.settings) << c.what;
  }
}

TEST_F(FillScreen, ClosingPutsTheScreenBackAsItWas) {
  const std::vector<uint32_t> before = screen();
  std::vector<uint32_t> open;
  // The driver runs when the screen waits for a key, which is the moment it is fully drawn. It
  // takes the picture and then presses Esc, so that OpenFillScreen returns.
  platform::setIdleDriver([&] {
    open = screen();
    platform::pressKey({kKeyEscape});
  });
  OpenFillScreen();
  EXPECT_EQ(screen(), before);
  // An empty picture means the driver did not run; the test stops here because the lines below
  // index into it.
  ASSERT_FALSE(open.empty());
  EXPECT_NE(open, before);
  EXPECT_EQ(open[60 * 640 + 176], kGrey);            // the panel
  EXPECT_EQ(open[31 * 640 + 215], rgb(40, 40, 80)); // the Fill button drawn sunken
  EXPECT_EQ(open[65 * 640 + 182], rgb(64, 64, 64)); // the frame around card 0
}

TEST_F(FillScreen, KeysOfOtherScreensCloseItAndAreHandedOn) {
  struct Case {
    const char* key;
    uint8_t handedOn;  // 0: the screen stays open until Esc, nothing is handed on
  };
  const Case cases[] = {
      {"Tab", 'P'}, {"Shift-Tab", 'S'}, {"L", 'L'}, {"s", 's'}, {"W", 'W'},
      {"F8", 'f'},  // the zoom changes the windows: the screen opens again afterwards
      {"F", 0},     {"f", 0}, {"x", 0}, {"Esc", 0},
  };
  for (const Case& c : cases) {
    press({c.key});
    OpenFillScreen();
    // The first nextKey takes what was handed on, with its letter case kept ("s" stays 's'). The
    // second must find nothing, so a key handed on twice would fail.
    EXPECT_EQ(nextKey(), c.handedOn) << c.key;
    EXPECT_EQ(nextKey(), 0) << c.key;
  }
}

TEST_F(FillScreen, SampleTilesShowTheCards) {
  struct Case {
    int x, y;  // on the screen
    uint32_t colour;
  };
  // Set before opening, because the gradient sample is drawn from these settings: red rising,
  // green falling, blue fixed at 9.
  std::memcpy(workingConfig().testCardSettings.data(), "+-9", 4);
  std::vector<uint32_t> open;
  platform::setIdleDriver([&] {
    open = screen();
    platform::pressKey({kKeyEscape});
  });
  OpenFillScreen();
  // The sample tiles start at columns 186, 231 and 276 and rows 70 and 110. A grey step is 4
  // pixels wide, so column 31 is in step 7 and has 7 * 32 = 224. The gradient moves 11 a row: at
  // row 93, 23 rows down, red is 23 * 11 = 253 and green 255 - 253 = 2.
  const Case cases[] = {
      {186 + 3, 70, kBlack}, {186 + 4, 70, rgb(32, 32, 32)}, {186 + 31, 93, rgb(224, 224, 224)},  // grey steps
      {231 + 4, 70, rgb(0, 0, 255)}, {231 + 31, 93, kWhite},                                     // bars
      {276, 70, rgb(0, 255, 255)}, {307, 93, rgb(253, 2, 255)},                                  // "+-9", 11 a row
      {186, 110, rgb(48, 0, 0)}, {186 + 25, 110 + 8, rgb(0, 248, 0)}, {186 + 26, 110 + 23, rgb(248, 248, 248)},
      {231 + 4, 110 + 4, rgb(0, 0, 255)}, {231 + 8, 110 + 14, rgb(64, 64, 64)}, {231 + 1, 110 + 1, kBlack},
      {231 + 4, 110 + 1, kWhite}, {231 + 1, 110 + 23, kWhite},                                   // grid
      {276 + 15, 110, kBlack}, {276 + 16, 110, kWhite}, {276 + 1, 110 + 23, kWhite}, {276 + 2, 110 + 23, kBlack},
  };
  for (const Case& c : cases)
    EXPECT_EQ(open[static_cast<std::size_t>(c.y * 640 + c.x)], c.colour) << c.x << ", " << c.y;
}

TEST_F(FillScreen, F10ShowsTheHelpUntilAKey) {
  // F10 is already queued, so wait 0 finds the help open and "x" closes it. Wait 1 is the fill
  // screen again, which Esc ends.
  KeyWaitSpy spy({"x", "Esc"});
  press({"F10"});
  OpenFillScreen();
  // The length is given because the text holds zeros: five lines of 27 characters, each with its
  // zero, make 5 * 28 bytes.
  EXPECT_TRUE(spy.showed(0,
                         std::string("      FILL HELP WINDOW     \0 Use cursor keys to select \0a testcard. Press return "
                                     "to\0load it into the TX window.\0Press any key to continue..\0",
                                     5 * 28),
                         152, 54, 5));
  EXPECT_EQ(spy.waits(), 2);
}

TEST_F(FillScreen, CtrlBreakClosesTheFillAndPaintScreens) {
  // A wait here is already the failure. Esc is pressed all the same so that the test ends and does
  // not hang.
  platform::setIdleDriver([] {
    ADD_FAILURE() << "the screen waited for another key";
    platform::pressKey({kKeyEscape});
  });
  for (void (*open)() : {OpenFillScreen, OpenPaintScreen}) {
    // Set again for each of the two screens, so the second does not depend on what the first left
    // in the flag.
    station().breakPressed = 1;
    press({"Ctrl-Break"});
    open();
    EXPECT_EQ(nextKey(), 0);
  }
}

// The text editor opened with Alt-W over a panel redraws the gallery when it closes; the panel
// is drawn again over it, as it was.
TEST_F(FillScreen, AltWFromTheFillAndPaintPanelsLeavesThePanelAsItWas) {
  struct Case {
    const char* what;
    void (*open)();
    int x0, x1;
  };
  for (const Case& c : {Case{"fill", OpenFillScreen, 175, 359}, Case{"paint", OpenPaintScreen, 273, 360}}) {
    SCOPED_TRACE(c.what);
    // Wait 0 shows the panel, and Alt-W opens the editor over it. The first Esc answers wait 1 in
    // the editor, and wait 2 shows the panel drawn again.
    KeyWaitSpy spy({"Alt-W", "Esc", "Esc"});
    c.open();
    // Must hold before the comparison, which reads the pictures of waits 0 and 2.
    ASSERT_EQ(spy.waits(), 3);
    int changed = 0;
    for (int y = 56; y <= 146; ++y)
      for (int x = c.x0; x <= c.x1; ++x) changed += spy.pixelAt(0, x, y) != spy.pixelAt(2, x, y);
    EXPECT_EQ(changed, 0);
  }
}

}  // namespace
}  // namespace quelm::testing
