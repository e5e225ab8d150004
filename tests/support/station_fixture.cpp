/*
 * Prepares a station for each test: state left by earlier tests is cleared first, then screen,
 * memory and configuration are set up, and only then is the station initialised and made idle.
 * Tests queue keys with press and let runKeys work them off.
 */
#include "station_fixture.h"

#include "controls/receive_options.h"
#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "files/file_screens.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "gfx/pixel_access.h"
#include "gfx/widgets.h"
#include "platform/dos_drives.h"
#include "platform/key_names.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "test_display.h"

namespace quelm::testing {

namespace {
// Throwing unwinds to the test, which can catch the exit code.
[[noreturn]] void throwExit(int code) { throw StationExited{code}; }
}  // namespace

void StationTest::SetUp() {
  resetConfigState();
  resetStationState();
  resetKeyInput();
  resetWidgets();
  resetReceiveOptions();
  resetFileScreens();
  platform::resetDrives();
  platform::resetKeyboard();
  platform::setTerminateHandler(throwExit);
  ASSERT_TRUE(openTestDisplay(0x112, 32));
  // Must follow openTestDisplay, which puts all platform settings back to their defaults.
  platform::platformSettings().audioOutput = "none";  // transmissions run unpaced and silent
  platform::platformSettings().audioInput = "none";   // reception hears silence, with no sound card
  openTestXms(16384);
  loadConfig();
  workingConfig().callsign = configRecord().callsign;
  initialiseStation();
  station().stationState = kStateIdle;
}

void StationTest::TearDown() {
  platform::setTerminateHandler(nullptr);
  platform::resetKeyboard();
}

void StationTest::press(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    auto bytes = platform::keyBytesForName(name);
    ASSERT_TRUE(bytes) << name;
    // One name can stand for several bytes, each pressed on its own.
    for (uint8_t b : *bytes) platform::pressKey({b});
  }
}

void StationTest::runKeys() {
  while (keyWaiting()) mainKeyStep();
}

uint32_t StationTest::pixel(int x, int y) { return GetPixel(x, y); }

}  // namespace quelm::testing
