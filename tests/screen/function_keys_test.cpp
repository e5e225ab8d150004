/*
 * Drives the station by scan code through functionKeyCommand and judges each command by screen
 * pixels, the station flags and the key queue. Commands that wait for a key are answered from an
 * idle driver, which looks at the screen first and then presses Escape so that the call returns.
 * The main screen tests draw something, redraw with drawMainScreen and compare blocks of pixels
 * read before and after. Steps inside a test share one screen and one working configuration, so
 * later checks build on what earlier commands left. The file name test at the end needs no
 * station.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "controls/receive_options.h"
#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "files/auto_name.h"
#include "frame/function_keys.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "modes/mode_table.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/settings.h"
#include "station/main_screen.h"
#include "station/station_keys.h"
#include "station_fixture.h"

namespace quelm {
namespace {

// Lamp colours as pixel() returns them, red in the high byte: 0x20FF20 is red 0x20, green 0xFF,
// blue 0x20.
constexpr uint32_t kDim = 0x205020, kBright = 0x20FF20, kOrange = 0xFF8020;

class FunctionKeys : public testing::StationTest {
 protected:
  // The driver set in opensWindowAt refers to that call's locals. If a command throws, the reset
  // there is skipped, so it is repeated here before the station is taken down.
  void TearDown() override {
    platform::setIdleDriver(nullptr);
    StationTest::TearDown();
  }
  // Samples one point inside lamp i, five right and three down from its corner: lamp 3 at (171,
  // 464) is read at (176, 467). The index must be 0 to 9, as nothing checks it.
  uint32_t lamp(int i) {
    static const int kPos[10][2] = {{470, 39}, {540, 39}, {610, 39}, {171, 464}, {234, 464},
                                    {297, 464}, {45, 464}, {108, 464}, {486, 464}, {547, 464}};
    return pixel(kPos[i][0] + 5, kPos[i][1] + 3);
  }
  // Runs a command and notes, at its first key wait, whether a window covers (x, y).
  bool opensWindowAt(uint8_t scan, int x, int y) {
    const uint32_t before = pixel(x, y);
    bool changed = false;
    // Runs only while the command waits for a key, so a command that never waits leaves `changed`
    // false. The pixel has to be read before Escape goes in, because the window may be gone once
    // the command returns.
    platform::setIdleDriver([&] {
      changed = pixel(x, y) != before;
      platform::pressKey({kKeyEscape});  // also ends the shift window
    });
    functionKeyCommand(scan);
    platform::setIdleDriver(nullptr);
    return changed;
  }
};

TEST_F(FunctionKeys, FreeRunFollowsTheModesForcing) {
  // Mode 0 forces free running: F3 switches F-Run on and leaves it on.
  workingConfig().currentMode = 0;
  workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
  // Pressed twice on purpose: a plain toggle would switch F-Run on and then off again, while a
  // forced mode has it still on.
  functionKeyCommand(61);
  functionKeyCommand(61);
  EXPECT_EQ(lamp(3), kBright);
  EXPECT_TRUE(workingConfig().stationFlags & kFlagFreeRun);
  // Robot 36 does not: F3 toggles.
  workingConfig().currentMode = 22;
  // One press is enough, since the presses above left the bit set.
  functionKeyCommand(61);
  EXPECT_EQ(lamp(3), kDim);
  EXPECT_FALSE(workingConfig().stationFlags & kFlagFreeRun);
}

// Histogram, trace, off; under on_air = standard the waterfall (lamp red) comes before off.
TEST_F(FunctionKeys, ScopeCyclesThroughItsSettings) {
  for (const bool standard : {false, true}) {
    platform::platformSettings().onAir = standard ? "standard" : "original";
    const uint16_t flags = workingConfig().stationFlags;
    const uint32_t lamp9 = lamp(9);
    std::vector<uint32_t> lamps;
    // One press for each setting makes a whole round, which is why the flags and the lamp must end
    // where they began. The second pass of the outer loop therefore starts from the same state as
    // the first.
    for (int i = 0; i < (standard ? 4 : 3); ++i) {
      functionKeyCommand(67);
      lamps.push_back(lamp(9));
    }
    std::vector<uint32_t> expected{kBright, kOrange, kDim};
    // Index 2 lies between trace and off, giving bright, orange, red, dim.
    if (standard) expected.insert(expected.begin() + 2, 0xFF2020u);
    EXPECT_EQ(lamps, expected) << platform::platformSettings().onAir;
    EXPECT_EQ(workingConfig().stationFlags, flags);
    EXPECT_EQ(lamp(9), lamp9);
  }
}

TEST_F(FunctionKeys, WindowCommandsAreRefusedWhileReceiving) {
  station().stationState = kStateReceiving;
  // While receiving, each of these scans must have something drawn over (70, 225) when it waits
  // for a key. In the idle state below, the same scans must leave that point unchanged or not wait
  // at all.
  for (uint8_t scan : {65, 90, 110, 66, 91}) EXPECT_TRUE(opensWindowAt(scan, 70, 225)) << int(scan);
  station().stationState = kStateIdle;
  for (uint8_t scan : {65, 90, 110, 66, 91}) EXPECT_FALSE(opensWindowAt(scan, 70, 225)) << int(scan);
}

TEST_F(FunctionKeys, HelpWindowTakesItsKeyAndAltXLeaves) {
  EXPECT_TRUE(opensWindowAt(68, 175, 215));
  EXPECT_FALSE(keyWaiting());  // the closing key is not passed on
  EXPECT_EQ(pixel(175, 215), 0x808080u);
  station().stationState = kStateReceiving;
  EXPECT_TRUE(opensWindowAt(kMainHelpCode, 15, 215));
  // Queued before the command starts, because no idle driver is set now and the help window has to
  // find its key waiting. StationExited stands for the end of the program, so the test can go on
  // after it.
  platform::pressKey({0, platform::scan::kAltX});
  EXPECT_THROW(functionKeyCommand(68), testing::StationExited);
}

TEST_F(FunctionKeys, FastSaveOffShowsItsNoticeAndSavesNothing) {
  // The save option is a two-bit field, so the mask 3 clears both bits; 0 is the off setting.
  workingConfig().stationFlags &= static_cast<uint16_t>(~(3u << kSaveOptionShift));
  EXPECT_TRUE(opensWindowAt(63, 150, 365));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(FunctionKeys, VideoCaptureGivesTheF8ButtonItsZoomLabelBack) {
  auto button = [this] {
    std::vector<uint32_t> px;
    for (int y = 441; y <= 475; ++y)
      for (int x = 446; x <= 507; ++x) px.push_back(pixel(x, y));
    return px;
  };
  // Taken before the capture, so the comparison covers the whole button, label included, and not a
  // single point.
  const auto before = button();
  platform::pressKey({kKeyEscape});  // freezes the picture at once
  functionKeyCommand(101);
  EXPECT_EQ(button(), before);
}

class MainScreen : public testing::StationTest {};

TEST_F(MainScreen, RefreshKeepsTheDividerAndTheProgressMarker) {
  DrawRxMarker(100);
  auto divider = [this] {
    std::vector<uint32_t> px;
    for (int y = 182; y <= 437; ++y)
      for (int x = 319; x <= 320; ++x) px.push_back(pixel(x, y));
    return px;
  };
  const auto before = divider();
  // Row 100 lies at y = 182 + 100 = 282. Without this check the divider comparison could pass with
  // no marker drawn at all.
  ASSERT_EQ(pixel(319, 282), 0x00FF00u);
  drawMainScreen(1);
  EXPECT_EQ(divider(), before);
  // The marker still knows where it is: the next row moves it without a trace.
  DrawRxMarker(101);
  EXPECT_EQ(pixel(319, 281), 0x404040u);
  EXPECT_EQ(pixel(320, 283), 0x00FF00u);
}

TEST_F(MainScreen, RefreshKeepsBothWindowsAndShowsTheCurrentMode) {
  // Colours that depend on the position show up a shifted copy as well as an erased one. The red
  // byte wraps past 255, so x = 259 gives 3.
  for (int y = 182; y <= 437; ++y)
    for (int x = 0; x < 640; x += 7) PutPixel(x, y, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 77);
  std::vector<uint32_t> before;
  for (int y = 182; y <= 437; ++y)
    for (int x = 0; x < 640; ++x) before.push_back(pixel(x, y));
  workingConfig().currentMode = 11;
  drawMainScreen(1);
  std::vector<uint32_t> after;
  for (int y = 182; y <= 437; ++y)
    for (int x = 0; x < 640; ++x) after.push_back(pixel(x, y));
  EXPECT_EQ(before, after);
  // The mode field shows the current mode's name although its caption is mode 0's.
  auto field = [this] {
    std::vector<uint32_t> px;
    for (int y = 10; y < 26; ++y)
      for (int x = 61; x < 200; ++x) px.push_back(pixel(x, y));
    return px;
  };
  const auto shown = field();
  // Writing the same name over itself must change no pixel, so the field already showed mode 11.
  textCursor() = {61, 10};
  DrawText(modeName(11), kMediumFont, 1);
  EXPECT_EQ(field(), shown);
  // The counter-check: mode 0's name must alter the field, or the comparison above could not tell
  // two names apart.
  textCursor() = {61, 10};
  DrawText(modeName(0), kMediumFont, 1);
  EXPECT_NE(field(), shown);
}

TEST_F(MainScreen, ModeWithoutForcedFreeRunClearsTheStoredBit) {
  workingConfig().currentMode = 22;
  workingConfig().stationFlags |= kFlagFreeRun;
  drawMainScreen(0);
  EXPECT_FALSE(workingConfig().stationFlags & kFlagFreeRun);
  // The same bit is set again under a mode that forces free running, and this time the redraw has
  // to leave it alone.
  workingConfig().currentMode = 0;
  workingConfig().stationFlags |= kFlagFreeRun;
  workingConfig().stationFlags |= kFlagVisSwitch;
  resetReceiveOptions();
  drawMainScreen(0);
  EXPECT_TRUE(workingConfig().stationFlags & kFlagFreeRun);
  EXPECT_EQ(receiveOptions().vis, 1);  // the stored VIS bit switches VIS on
}

}  // namespace
}  // namespace quelm

namespace quelm {
namespace {

// The number is padded with zeros to four digits and the second argument picks the extension; 0
// and 1 both give JPG. A longer number widens the name, so 65535 takes five digits.
TEST(AutoName, FourDigitsAndTheFormatsExtension) {
  EXPECT_STREQ(autoPictureName(3, 1).data(), "PIC_0003.JPG");
  EXPECT_STREQ(autoPictureName(42, 4).data(), "PIC_0042.CMP");
  EXPECT_STREQ(autoPictureName(1234, 6).data(), "PIC_1234.BMP");
  EXPECT_STREQ(autoPictureName(7, 7).data(), "PIC_0007.TIF");
  EXPECT_STREQ(autoPictureName(65535, 0).data(), "PIC_65535.JPG");  // never cut short
}

}  // namespace
}  // namespace quelm
