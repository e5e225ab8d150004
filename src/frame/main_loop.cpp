#include "frame/main_loop.h"

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "files/load_screen.h"
#include "files/save_screen.h"
#include "files/screen_bmp.h"
#include "frame/startup.h"
#include "gfx/big_text.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "screen/mode_selection.h"
#include "platform/keyboard.h"
#include "reception/receive_control.h"
#include "screen/function_keys.h"
#include "screen/main_screen.h"
#include "store/gallery.h"
#include "tools/fill_screen.h"
#include "tools/paint_screen.h"
#include "tools/text_editor.h"
#include "tx/transmit.h"

namespace quelm {

namespace {

// Station lamps and buttons.
constexpr int kLampTx = 0, kLampHold = 1;
constexpr int kButtonTx = 6, kButtonHold = 7, kButtonRx = 8;
constexpr Rgb kTxOff{80, 32, 32};
constexpr Rgb kHoldOff{64, 32, 32};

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

void transmitOnce() {
  StationState& s = station();
  const uint8_t previous = s.stationState;
  if (previous == kStateIdle) DrawIndicator(kLampHold, kHoldOff);
  else if (previous == kStateReceiving) stopReceiver();
  drawCommandButton(kButtonTx, true);
  s.stationState = kStateTransmitting;
  DrawIndicator(kLampTx, kLampOrange);
  const char result = transmit();
  const bool resume = result == 'r' || (result == 'x' && previous == kStateReceiving);
  drawCommandButton(kButtonTx, false);
  pushBackKey(resume ? 'r' : 'h');
}

void hold() {
  StationState& s = station();
  if (s.stationState == kStateReceiving) stopReceiver();
  else if (s.stationState == kStateTransmitting) DrawIndicator(kLampTx, kTxOff);
  s.stationState = kStateIdle;
  DrawIndicator(kLampHold, kLampOrange);
  drawCommandButton(kButtonHold, true);
  waitForKeyRelease();
  drawCommandButton(kButtonHold, false);
}

void receive() {
  StationState& s = station();
  if (s.stationState == kStateReceiving) return;
  if (s.stationState == kStateIdle) DrawIndicator(kLampHold, kHoldOff);
  else if (s.stationState == kStateTransmitting) DrawIndicator(kLampTx, kTxOff);
  drawCommandButton(kButtonRx, true);
  showReceiveKeyLabels(true);
  startReceiver();
}

void modeKey() {
  StationState& s = station();
  if (s.stationState != kStateReceiving) {
    modeSelectionWindow();
    return;
  }
  stopReceiver();
  s.stationState = kStateIdle;
  DrawIndicator(kLampHold, kLampOrange);
  modeSelectionWindow();
  pushBackKey('R');
}

void extendedKey() {
  uint8_t scan = waitKey();
  if (scan == platform::scan::kAltX) {
    scan = 0;
    askExitToDos();
  }
  if (extendedKeyPreDispatch(scan) & kFunctionKeyCommand) functionKeyCommand(scan);
  if (scan >= 0x47 && scan <= 0x51) GalleryKey(scan);
}

}  // namespace

void askExitToDos() {
  static const char kLines[] = " Exit to DOS ? \0  Yes     No   ";
  if (ChoiceDialog(kLines, 100, 300, 2, 2, 1) == 0) exitStation();
}

void stationKey(uint8_t key) {
  switch (key) {
    case 'T': case 't': transmitOnce(); break;
    case 'H': case 'h': hold(); break;
    case 'R': case 'r': receive(); break;
    default: break;
  }
}

int extendedKeyPreDispatch(uint8_t scan) {
  switch (scan) {
    case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F: case 0x40: case 0x41: case 0x43:
    case 0x44: case 0x53: case 0x59: case 0x5A: case 0x65: case 0x6D: case 0x6E:
      return kFunctionKeyCommand;
    case 0x42: case 0x5B:
      return kFunctionKeyCommand | kZoomKey;
    case 0x68: WriteScreenBmp(); return 0;
    case 0x17:
      if (workingConfig().callsign[0] != '\0') DrawCallsignBanner(workingConfig().callsign.data());
      return 0;
    case 0x11: textEditor(scan); return 0;
    case platform::scan::kAltX: askExitToDos(); return 0;
    default: return 0;
  }
}

int subScreenKeyFilter(uint8_t key) {
  switch (key) {
    case '?': functionKeyCommand(kMainHelpCode); return 0;
    case 'F': case 'f': case 'L': case 'l': case 'M': case 'm':
    case 'P': case 'p': case 'S': case 's': case 'W': case 'w':
      pushBackKey(key);
      return 1;
    default:
      if (station().breakPressed) {
        pushBackKey(key);
        return 1;
      }
      return 0;
  }
}

void mainKeyStep() {
  const uint8_t key = waitKey();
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
