/*
 * Reads one key at a time and routes it to the command or screen that acts on it. A pass offers
 * the key to stationKey first, then takes one route: extended key, gallery control key or letter
 * command.
 */
#include "frame/main_loop.h"

#include "controls/command_bar.h"
#include "core/key_input.h"
#include "core/station_state.h"
#include "frame/function_keys.h"
#include "loadsave/load_screen.h"
#include "loadsave/save_screen.h"
#include "platform/keyboard.h"
#include "reception/receive_control.h"
#include "screen/mode_selection.h"
#include "station/station_keys.h"
#include "store/gallery.h"
#include "tools/fill_screen.h"
#include "tools/paint_screen.h"
#include "tools/text_editor.h"

namespace quelm {

namespace {

bool isGalleryControlKey(uint8_t key) {
  switch (key) {
    case 0x04: case 0x0A: case 0x0B: case 0x0C: case 0x0D:
    case 0x12: case 0x14: case 0x16: case 0x17: case 0x1A:
    case '+': case '-':
      return true;
    default:
      return false;
  }
}

void modeKey() {
  StationState& s = station();
  if (s.stationState != kStateReceiving) {
    modeSelectionWindow();
    return;
  }
  // Reception ends and the state goes idle before the window opens; only this path pushes 'R'
  // back, once the window has returned.
  stopReceiver();
  s.stationState = kStateIdle;
  DrawIndicator(kLampHold, kLampOrange);
  modeSelectionWindow();
  pushBackKey('R');
}

void extendedKey() {
  uint8_t scan = waitKey();
  if (scan == platform::scan::kAltX) {
    // Zero lies outside the gallery range below, so nothing reaches GalleryKey if askExitToDos
    // returns.
    scan = 0;
    askExitToDos();
  }
  if (extendedKeyPreDispatch(scan) & kFunctionKeyCommand) functionKeyCommand(scan);
  // Not an else: a code in this range may already have gone to functionKeyCommand.
  if (scan >= 0x47 && scan <= 0x51) GalleryKey(scan);
}

}  // namespace

void mainKeyStep() {
  const uint8_t key = waitKey();
  // Cleared after the wait, so a break noted while waiting does not carry into this key's action.
  station().breakPressed = 0;
  stationKey(key);
  if (key == 0) {
    extendedKey();
    return;
  }
  if (isGalleryControlKey(key)) {
    GalleryKey(key);
    return;
  }
  switch (key) {
    case '?': functionKeyCommand(kMainHelpCode); break;
    case 'F': case 'f': OpenFillScreen(); break;
    case 'L': case 'l': OpenLoadScreen(nullptr); break;
    case 'M': case 'm': modeKey(); break;
    case 'P': case 'p': OpenPaintScreen(); break;
    case 'S': case 's': OpenSaveScreen(nullptr); break;
    case 'W': case 'w': textEditor(key); break;
    default: break;
  }
}

void mainKeyLoop() {
  for (;;) mainKeyStep();
}

}  // namespace quelm
