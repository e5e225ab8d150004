/*
 * Acts on the keys shared by the main loop and the sub-screens, and moves the station between
 * idle, receiving and transmitting. A change of state first undoes the old one, by stopping the
 * receiver or putting out a lamp, which relies on stationState still naming it. Commands reach the
 * upper layers through two installed function pointers, and keys that another loop must handle are
 * pushed back.
 */
#include "station/station_keys.h"

#include "controls/command_bar.h"
#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "files/screen_bmp.h"
#include "gfx/big_text.h"
#include "gfx/widgets.h"
#include "platform/keyboard.h"
#include "reception/receive_control.h"
#include "station/exit_path.h"
#include "tx/transmit.h"

namespace quelm {

namespace {

void (*installedFunctionKeys)(uint8_t) = nullptr;
void (*installedTextEditor)(uint8_t) = nullptr;

void openTextEditor(uint8_t scan) {
  if (installedTextEditor) installedTextEditor(scan);
}

void transmitOnce() {
  StationState& s = station();
  // Kept because the state is overwritten below, while the result 'x' leads back to receiving only
  // if the station was receiving before.
  const uint8_t previous = s.stationState;
  if (previous == kStateIdle) DrawIndicator(kLampHold, kHoldOff);
  else if (previous == kStateReceiving) stopReceiver();
  drawCommandButton(kButtonTx, true);
  s.stationState = kStateTransmitting;
  DrawIndicator(kLampTx, kLampOrange);
  const char result = transmit();
  const bool resume = result == 'r' || (result == 'x' && previous == kStateReceiving);
  drawCommandButton(kButtonTx, false);
  // The pushed-back key lets stationKey run receive or hold next; the state is left at
  // transmitting here, which is how they know to put out the Tx lamp.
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
  // A second R must not start a receiver that is already running.
  if (s.stationState == kStateReceiving) return;
  if (s.stationState == kStateIdle) DrawIndicator(kLampHold, kHoldOff);
  else if (s.stationState == kStateTransmitting) DrawIndicator(kLampTx, kTxOff);
  drawCommandButton(kButtonRx, true);
  showReceiveKeyLabels(true);
  startReceiver();
}

}  // namespace

void setFunctionKeyCommand(void (*command)(uint8_t)) { installedFunctionKeys = command; }

void setTextEditor(void (*editor)(uint8_t)) { installedTextEditor = editor; }

void runFunctionKeyCommand(uint8_t scanCode) {
  if (installedFunctionKeys) installedFunctionKeys(scanCode);
}

void askExitToDos() {
  // Two lines of 15 characters, each with its own NUL; choice 0 is Yes.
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
      // Zoom keys carry both bits, 1 | 2 = 3, so a caller has to test bits and not compare with
      // kFunctionKeyCommand.
      return kFunctionKeyCommand | kZoomKey;
    case 0x68: WriteScreenBmp(); return 0;
    case 0x17:
      if (workingConfig().callsign[0] != '\0') DrawCallsignBanner(workingConfig().callsign.data());
      return 0;
    case 0x11: openTextEditor(scan); return 0;
    case platform::scan::kAltX: askExitToDos(); return 0;
    default: return 0;
  }
}

int subScreenKeyFilter(uint8_t key) {
  switch (key) {
    case '?': runFunctionKeyCommand(kMainHelpCode); return 0;
    case 'F': case 'f': case 'L': case 'l': case 'M': case 'm':
    case 'P': case 'p': case 'S': case 's': case 'W': case 'w':
      pushBackKey(key);
      return 1;
    default:
      // After a break, keys not listed above close the sub-screen as well.
      if (station().breakPressed) {
        pushBackKey(key);
        return 1;
      }
      return 0;
  }
}

}  // namespace quelm
