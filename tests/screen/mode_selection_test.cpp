/*
 * Opens the mode list with keys already queued and checks where the bar stops, which mode is
 * taken, what is drawn and which key is passed on. runWindow queues the keys, and a spy answers
 * each later wait with Escape after letting the test look at the open window. Anything seen only
 * while the window is open must be copied in such a look, since the window is closed when
 * runWindow returns. Expected text is then drawn by the test itself at the same place and compared
 * pixel by pixel. The fixture sets on_air, which decides whether the PD modes are listed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/text.h"
#include "key_wait_spy.h"
#include "modes/mode_table.h"
#include "platform/settings.h"
#include "screen/mode_selection.h"
#include "station_fixture.h"

namespace quelm {
namespace {

constexpr uint32_t kDim = 0x205020, kBright = 0x20FF20;
// The first two are read at x = 10, y = 61 + 13 * k, left of the text of list line k: light where
// the bar stands, grey where it does not.
constexpr uint32_t kBarLight = 0x404040, kGrey = 0x808080, kHelpTitle = 0x50508C;
constexpr int kStyleNormal = 3, kStyleCurrent = 4;

// The station's own list, as on_air = original has it.
class ModeWindow : public testing::StationTest {
 protected:
  // The setting is changed only after the station's own set-up. Calling onAir() here and not in a
  // constructor lets a derived fixture's override take effect.
  void SetUp() override {
    StationTest::SetUp();
    keptOnAir_ = platform::platformSettings().onAir;
    platform::platformSettings().onAir = onAir();
  }
  void TearDown() override {
    // The settings are global, so the kept value goes back for whichever test runs next.
    platform::platformSettings().onAir = keptOnAir_;
    StationTest::TearDown();
  }
  virtual const char* onAir() const { return "original"; }
  std::string keptOnAir_;

  // Both corners are included and rows come first, so two areas compare equal only if they have
  // the same size and the same pixels in order.
  std::vector<uint32_t> area(int x0, int y0, int x1, int y1) {
    std::vector<uint32_t> px;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) px.push_back(pixel(x, y));
    return px;
  }
  // The background box of the line's characters (their ninth row is transparent).
  std::vector<uint32_t> listLine(int k) { return area(13, 64 + 13 * k, 117, 71 + 13 * k); }
  // What list line k looks like with `mode` written in `style` (drawn over the screen).
  std::vector<uint32_t> drawnLine(int k, int mode, int style) {
    // This paints over the live screen and does not put it back, so anything to be compared with
    // it has to be copied beforehand.
    textCursor() = {13, 64 + 13 * k};
    DrawText(modeName(mode), kSmallFont, style);
    return listLine(k);
  }
  std::vector<uint32_t> windowArea() { return area(5, 56, 125, 147); }
  // The mode field of the main screen.
  std::vector<uint32_t> modeField() { return area(61, 10, 200, 25); }
  // The point that lamp(3) reads in the function key tests.
  uint32_t freeRunLamp() { return pixel(176, 467); }
  // Opens the window with `keys` waiting. Each time it waits for a key, the next of `looks`
  // sees the screen and Escape is pressed.
  void runWindow(std::initializer_list<const char*> keys, std::vector<std::function<void()>> looks = {}) {
    press(keys);
    // The queued keys are used up before the first wait, so look 0 sees their combined effect.
    // Waits beyond the given looks simply get Escape, and eight of them leave room for nested
    // windows such as the help.
    testing::KeyWaitSpy escapes(std::vector<std::string>(8, "Esc"), [&](int i) {
      if (static_cast<std::size_t>(i) < looks.size()) looks[static_cast<std::size_t>(i)]();
    });
    modeSelectionWindow();
  }
};

TEST_F(ModeWindow, DownThirtyTimesStopsAtTheLastListedMode) {
  std::vector<std::vector<uint32_t>> shown;
  uint32_t barOnLine5 = 0, barOnLine4 = 0;
  // More presses than the list has places, so the bar must stop at the end and not wrap round to
  // the top.
  for (int i = 0; i < 30; ++i) press({"Down"});
  runWindow({}, {[&] {
              for (int k = 0; k < kModeListLines; ++k) shown.push_back(listLine(k));
              barOnLine5 = pixel(10, 61 + 13 * 5);
              barOnLine4 = pixel(10, 61 + 13 * 4);
            }});
  EXPECT_EQ(modeSelection().modeCursor, 23);
  EXPECT_EQ(modeSelection().modeListTop, 18);
  EXPECT_EQ(barOnLine5, kBarLight);
  EXPECT_EQ(barOnLine4, kGrey);
  // Ends the test here if the look never ran, as the loop below indexes all six lines.
  ASSERT_EQ(shown.size(), 6u);
  for (int k = 0; k < kModeListLines; ++k) EXPECT_EQ(shown[k], drawnLine(k, 18 + k, kStyleNormal)) << "line " << k;
  EXPECT_STREQ(modeName(23), "72s col Robot  ");
}

TEST_F(ModeWindow, CursorKeysMoveTheBarAndScrollTheList) {
  struct Case {
    std::vector<const char*> keys;
    int cursor, top;
  };
  const std::vector<Case> cases = {
      {{"Up"}, 0, 0},
      {{"Down", "Down", "Down", "Down", "Down", "Down"}, 6, 1},
      {{"End"}, 23, 18},
      {{"PgDn", "Up"}, 22, 18},
      {{"End", "Up", "Up", "Up", "Up", "Up", "Up"}, 17, 17},
      {{"End", "Home"}, 0, 0},
      {{"PgDn", "PgUp"}, 0, 0},
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) press({k});
    runWindow({});
    EXPECT_EQ(modeSelection().modeCursor, c.cursor) << c.keys.size() << " keys, first " << c.keys[0];
    EXPECT_EQ(modeSelection().modeListTop, c.top) << c.keys.size() << " keys, first " << c.keys[0];
  }
}

TEST_F(ModeWindow, EscapeLeavesEverythingAsItWas) {
  const auto before = windowArea();
  const uint16_t flags = workingConfig().stationFlags;
  std::vector<uint32_t> open;
  runWindow({"Down"}, {[&] { open = windowArea(); }});
  // Proves that the window did cover this area; otherwise finding it unchanged afterwards would
  // mean nothing.
  EXPECT_NE(open, before);
  EXPECT_EQ(windowArea(), before);
  EXPECT_EQ(workingConfig().currentMode, 0);
  EXPECT_EQ(workingConfig().stationFlags, flags);
  EXPECT_FALSE(keyWaiting());
}

TEST_F(ModeWindow, ReturnChoosesTheModeAndFreeRunFollowsIt) {
  struct Case {
    int from;
    bool freeRunBefore;
    std::vector<const char*> keys;
    int chosen;
    bool freeRunAfter;
    uint32_t lamp;
  };
  // Robot 36 colour runs free only when the operator asks; Martin M1 always runs free.
  const std::vector<Case> cases = {
      {0, true, {"End", "Up", "Return"}, 22, false, kDim},
      {22, false, {"Return"}, 0, true, kBright},
      {0, true, {"Down", "Return"}, 1, true, kBright},
  };
  for (const Case& c : cases) {
    WorkingConfig& w = workingConfig();
    w.currentMode = static_cast<uint16_t>(c.from);
    // Set afresh for each case, because the case before has left its own F-Run bit behind.
    // Starting from the opposite value, as the first two cases do, shows that choosing a mode
    // really changes it.
    w.stationFlags = static_cast<uint16_t>(c.freeRunBefore ? w.stationFlags | kFlagFreeRun : w.stationFlags & ~kFlagFreeRun);
    const auto before = windowArea();
    for (const char* k : c.keys) press({k});
    runWindow({});
    EXPECT_EQ(w.currentMode, c.chosen);
    EXPECT_EQ((w.stationFlags & kFlagFreeRun) != 0, c.freeRunAfter) << "mode " << c.chosen;
    EXPECT_EQ(freeRunLamp(), c.lamp) << "mode " << c.chosen;
    EXPECT_EQ(windowArea(), before);
    EXPECT_FALSE(keyWaiting());  // the Escape pushed back has closed the window
    // Copied before the name is drawn over it; the drawing must then change nothing.
    const auto field = modeField();
    textCursor() = {61, 10};
    DrawText(modeName(c.chosen), kMediumFont, 1);
    EXPECT_EQ(modeField(), field) << "mode " << c.chosen;
  }
}

TEST_F(ModeWindow, CurrentModeIsShownInItsOwnStyle) {
  workingConfig().currentMode = 2;
  std::vector<uint32_t> line1, line2;
  runWindow({}, {[&] {
              line1 = listLine(1);
              line2 = listLine(2);
            }});
  EXPECT_EQ(line2, drawnLine(2, 2, kStyleCurrent));
  // The neighbouring line guards against a list drawn wholly in the current mode's style.
  EXPECT_EQ(line1, drawnLine(1, 1, kStyleNormal));
}

TEST_F(ModeWindow, KeysOfOtherScreensCloseItAndAreHandedOn) {
  struct Case {
    const char* key;
    uint8_t handedOn;
  };
  // Letters come back as they were typed, while Right, Tab and F8 are turned into the letters 'L',
  // 'l' and 'm'.
  const std::vector<Case> cases = {
      {"Right", 'L'}, {"Tab", 'l'}, {"F", 'F'}, {"s", 's'}, {"W", 'W'}, {"p", 'p'},
      {"F8", 'm'},  // the zoom redraws the screen; the window opens again over it
  };
  for (const Case& c : cases) {
    const auto before = windowArea();
    runWindow({c.key});
    // An assertion that stops the test, since reading from an empty queue would wait for a key.
    // The read below also takes the key out before the next case.
    ASSERT_TRUE(keyWaiting()) << c.key;
    EXPECT_EQ(readKey(), c.handedOn) << c.key;
    EXPECT_EQ(windowArea(), before) << c.key;
    EXPECT_EQ(workingConfig().currentMode, 0) << c.key;
  }
}

TEST_F(ModeWindow, HelpWindowClosesOnAnyKeyAndTheListStaysOpen) {
  uint32_t helpTitle = 0, afterHelp = 0, barAfterHelp = 0;
  runWindow({"F10"}, {[&] { helpTitle = pixel(200, 60); },
                      [&] {
                        afterHelp = pixel(200, 60);
                        barAfterHelp = pixel(10, 61);
                      }});
  EXPECT_EQ(helpTitle, kHelpTitle);
  EXPECT_NE(afterHelp, kHelpTitle);
  EXPECT_EQ(barAfterHelp, kBarLight);
}

TEST_F(ModeWindow, ReceiveKeyClosesItAndStartsReception) {
  // M opens the window from the station's own key loop. Down moves the bar, but R does not choose
  // the mode under it, so the current mode stays 0.
  press({"M", "Down", "R"});
  runKeys();
  EXPECT_EQ(station().stationState, kStateReceiving);
  EXPECT_EQ(workingConfig().currentMode, 0);
}

// With on_air = standard the PD modes follow the station's modes, in the same style.
class ModeWindowStandard : public ModeWindow {
 protected:
  // Read by the base fixture's SetUp, before any window opens.
  const char* onAir() const override { return "standard"; }
};

TEST_F(ModeWindowStandard, ThePdModesFollowAndCanBeChosen) {
  std::vector<std::vector<uint32_t>> shown;
  runWindow({"End"}, {[&] {
              for (int k = 0; k < kModeListLines; ++k) shown.push_back(listLine(k));
            }});
  // Seven PD modes after the 24 others make places 0 to 30, and the last top is 30 - 5 = 25.
  EXPECT_EQ(modeSelection().modeCursor, 30);
  EXPECT_EQ(modeSelection().modeListTop, 25);
  ASSERT_EQ(shown.size(), 6u);
  // Places 25 to 30: PD 90 to PD 290, modes 28 to 33.
  for (int k = 0; k < kModeListLines; ++k) EXPECT_EQ(shown[k], drawnLine(k, 28 + k, kStyleNormal)) << "line " << k;
  EXPECT_STREQ(modeName(29), "120 col PD     ");

  // Return on PD 120 (place 26) from Martin M1: the mode is PD 120 and F-Run goes out with it.
  WorkingConfig& w = workingConfig();
  // Set first so that its clearing can be seen.
  w.stationFlags |= kFlagFreeRun;
  // End reaches place 30 and four Ups lead to 26. Place and mode number differ by three here, so
  // mode 29 is expected and not 26.
  press({"End", "Up", "Up", "Up", "Up", "Return"});
  runWindow({});
  EXPECT_EQ(w.currentMode, 29);
  EXPECT_EQ(w.stationFlags & kFlagFreeRun, 0);
  EXPECT_EQ(freeRunLamp(), kDim);
}

}  // namespace
}  // namespace quelm
