// The key waits of dialogs and of held keys: Ctrl-Break in a dialog ends the program, and a
// held key is waited for on the event queue, not by spinning.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "frame/function_keys.h"
#include "gfx/widgets.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/termination.h"
#include "station/station_keys.h"
#include "station_fixture.h"

namespace quelm {
namespace {

void keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  platform::handleKeyboardEvent(event);
}

class DialogBreak;

struct Dialog {
  const char* name;
  void (*open)(DialogBreak&);
};

class DialogBreak : public testing::StationTest, public ::testing::WithParamInterface<Dialog> {
 public:
  using StationTest::press;
  using StationTest::runKeys;
};

std::string dialogName(const ::testing::TestParamInfo<Dialog>& info) { return info.param.name; }

// Ctrl-Break while the dialog waits leaves through the exit path. Later waits are given
// Escape, so a dialog that ignores the break still ends.
TEST_P(DialogBreak, CtrlBreakWhileItWaitsEndsTheProgram) {
  int waits = 0;
  platform::setIdleDriver([&waits] {
    if (waits++ == 0) keyEvent(SDL_KEYDOWN, SDLK_PAUSE, KMOD_LCTRL);
    else platform::pressKey({27});
  });
  bool left = false;
  try {
    GetParam().open(*this);
  } catch (const testing::StationExited& e) {
    left = e.code == 0;
  }
  platform::setIdleDriver(nullptr);
  EXPECT_TRUE(left);
  EXPECT_EQ(waits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogBreak,
    ::testing::Values(Dialog{"ExitQuestion", [](DialogBreak&) { askExitToDos(); }},
                      Dialog{"ErrorWindow", [](DialogBreak&) { ShowErrorWindow("File write error(3)", 100, 56); }},
                      Dialog{"DiskErrorWindow",
                             [](DialogBreak&) { ShowDiskErrorWindow(" File could not be deleted "); }},
                      Dialog{"MainHelp", [](DialogBreak&) { functionKeyCommand(kMainHelpCode); }},
                      Dialog{"FastSaveNotice", [](DialogBreak&) { functionKeyCommand(63); }},
                      Dialog{"RefusalWhileReceiving",
                             [](DialogBreak& station) {
                               station.press({"R"});
                               station.runKeys();
                               functionKeyCommand(65);
                             }}),
    dialogName);

// Counts the event-queue polls of a key-release wait: every poll point checks for a
// termination request, and the request is renewed at each check until the key is let go.
struct PollCounter {
  static inline int polls = 0;
  static void atPoll() {
    if (platform::lastKeyEventWasRelease()) return;
    if (++polls < 1000) std::raise(SIGTERM);
    else keyEvent(SDL_KEYUP, SDLK_a);  // spun long enough: let the key go
  }
};

class KeyReleaseWait : public testing::StationTest, public ::testing::WithParamInterface<const char*> {};

std::string keyName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// H and the function keys that wait for their key to be let go sleep on the event queue: the
// wait goes to the idle wait (where the release arrives here) instead of polling round.
TEST_P(KeyReleaseWait, HeldKeySleepsOnTheEventQueue) {
  press({GetParam()});
  keyEvent(SDL_KEYDOWN, SDLK_a);  // and held down
  int idleWaits = 0;
  platform::setIdleDriver([&idleWaits] {
    ++idleWaits;
    keyEvent(SDL_KEYUP, SDLK_a);
  });
  PollCounter::polls = 0;
  platform::onTerminationSignal(PollCounter::atPoll);
  std::raise(SIGTERM);
  runKeys();
  platform::setIdleDriver(nullptr);
  EXPECT_EQ(idleWaits, 1);
  EXPECT_LT(PollCounter::polls, 10);
}

INSTANTIATE_TEST_SUITE_P(HoldAndFunctionKeys, KeyReleaseWait, ::testing::Values("H", "F3", "F4", "F9"),
                         keyName);

}  // namespace
}  // namespace quelm
