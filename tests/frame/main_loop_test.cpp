#include <gtest/gtest.h>

#include "core/station_config.h"
#include "core/station_state.h"
#include "frame/main_loop.h"
#include "screen/mode_selection.h"
#include "station/station_keys.h"
#include "station_fixture.h"

namespace quelm {
namespace {

class MainLoop : public testing::StationTest {};

TEST_F(MainLoop, StationKeysSwitchBetweenHoldReceiveAndTransmit) {
  press({"R"});
  runKeys();
  EXPECT_EQ(station().stationState, kStateReceiving);
  press({"r"});  // already receiving: nothing changes
  runKeys();
  EXPECT_EQ(station().stationState, kStateReceiving);
  press({"T"});  // sent from reception: reception resumes by itself
  runKeys();
  EXPECT_EQ(station().stationState, kStateReceiving);
  press({"H"});
  runKeys();
  EXPECT_EQ(station().stationState, kStateIdle);
  press({"t"});  // sent from hold: back to hold
  runKeys();
  EXPECT_EQ(station().stationState, kStateIdle);
}

TEST_F(MainLoop, ModeKeyWhileReceivingRestartsReception) {
  // Left with Escape or with a mode chosen, the window gives way to reception again.
  for (const char* closing : {"Esc", "Return"}) {
    press({"R"});
    runKeys();
    ASSERT_EQ(station().stationState, kStateReceiving);
    press({"M", "Down", closing});
    mainKeyStep();  // reception stops, the window takes its keys and closes; R is pushed back
    EXPECT_EQ(station().stationState, kStateIdle) << closing;
    EXPECT_EQ(modeSelection().modeCursor, 1) << closing;
    runKeys();
    EXPECT_EQ(station().stationState, kStateReceiving) << closing;
  }
  EXPECT_EQ(workingConfig().currentMode, 1);
}

TEST_F(MainLoop, AltXAnsweredNoReturnsToTheLoopAndYesLeaves) {
  press({"Alt-X", "Right", "Return"});
  runKeys();
  EXPECT_EQ(station().stationState, kStateIdle);
  press({"Alt-X", "Esc"});
  runKeys();
  press({"Alt-X", "Return"});
  try {
    runKeys();
    FAIL() << "the station did not leave";
  } catch (const testing::StationExited& e) {
    EXPECT_EQ(e.code, 0);
  }
}

TEST_F(MainLoop, BreakIsClearedAfterEveryKeyAndClosesSubScreens) {
  station().breakPressed = 1;
  press({"x"});
  runKeys();
  EXPECT_EQ(station().breakPressed, 0);
  station().breakPressed = 1;
  EXPECT_EQ(subScreenKeyFilter('a'), 1);
  station().breakPressed = 0;
  EXPECT_EQ(subScreenKeyFilter('a'), 0);
  EXPECT_EQ(subScreenKeyFilter('s'), 1);
}

TEST(ExtendedKeyPreDispatch, MarksFunctionKeyCommandsAndZoomKeys) {
  for (int scan : {0x3B, 0x3C, 0x41, 0x43, 0x44, 0x53, 0x59, 0x5A, 0x65, 0x6D, 0x6E})
    EXPECT_EQ(extendedKeyPreDispatch(static_cast<uint8_t>(scan)), kFunctionKeyCommand) << scan;
  for (int scan : {0x42, 0x5B}) EXPECT_EQ(extendedKeyPreDispatch(static_cast<uint8_t>(scan)), kFunctionKeyCommand | kZoomKey);
  for (int scan : {0x47, 0x48, 0x51, 0x54, 0x3A}) EXPECT_EQ(extendedKeyPreDispatch(static_cast<uint8_t>(scan)), 0) << scan;
}

}  // namespace
}  // namespace quelm

namespace quelm {
namespace {

class StationLamps : public testing::StationTest {};

TEST_F(StationLamps, ButtonPressesKeepTheirLamps) {
  press({"R"});
  runKeys();
  EXPECT_EQ(pixel(615, 42), 0x20FF20u);  // RX lamp bright while receiving
  press({"H"});
  runKeys();
  EXPECT_EQ(pixel(545, 42), 0xFF8020u);  // Hld lamp orange after the button was released
  EXPECT_EQ(pixel(615, 42), 0x205020u);
}

}  // namespace
}  // namespace quelm
