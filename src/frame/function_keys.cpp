/*
 * Dispatches function keys to the station's commands and keeps the on-screen buttons in step with
 * them. Several keys change meaning during reception, and commands that would disturb the arriving
 * picture are replaced by a refusal window. Commands run to completion before functionKeyCommand
 * returns, so a dialog holds up its caller until it closes.
 */
#include "frame/function_keys.h"

#include "controls/command_bar.h"
#include "controls/notice_windows.h"
#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/draw.h"
#include "gfx/widgets.h"
#include "loadsave/save_screen.h"
#include "platform/keyboard.h"
#include "reception/receive_control.h"
#include "screen/clock_calibration.h"
#include "screen/configuration_dialog.h"
#include "screen/video_capture.h"
#include "screen/window_copy.h"
#include "station/exit_path.h"
#include "station/receive_switches.h"
#include "station/station_keys.h"
#include "store/shift_window.h"

namespace quelm {

namespace {

// Each row is 40 characters and a zero; the table is passed as one flat pointer, so all rows must
// keep that width.
const char kMainHelp[13][41] = {
    "             Main Help Window           ",
    "Use F1-F10, (M)ode, (L)oad, (S)ave etc..",
    "cursor:    select icon, then press <ret>",
    "Alt-w:     Word function, DX-mode (8x4) ",
    "Shift-F6:  Copy TX<-RX with reduced size",
    "Shift-F7:  Copy TX->RX with reduced size",
    "Shift-F8:  Zoom++ TX-Window",
    "Alt-F1:    Save screen as SCREEN.BMP",
    "Alt-F6/F7: Copy Screen to TX/RX window",
    "Alt-i:     Copy Callsign to TX window",
    "Ctrl-F8:   Show / Freeze Video (VD-720)",
    "Alt-x:     Abort program, Exit to DOS",
    "       Press any key to continue..",
};
constexpr int kMainHelpShown = 11;

const char kFastSaveHelp[5][23] = {
    "      HELP WINDOW     ", "The Fast-Save Function", " is disabled.  Please", "enable it in the main",
    " configuration (F2) !",
};

bool receiving() { return station().stationState == kStateReceiving; }

// A command that opens a larger dialog: the button shows `label` highlighted meanwhile and
// its own label, `restored`, again when the dialog closes.
void dialogCommand(int i, const char* label, const char* restored, void (*dialog)()) {
  // The button index counts from 0, and the box is drawn before the dialog so that the highlight
  // is visible while it runs.
  DrawLabelBox(functionKeyBox(i, 2, label));
  dialog();
  releaseFunctionKey(i);
  drawFunctionKeyLabel(i, restored);
}

void fastSaveCommand() {
  // The button index is the key's code minus 59: 63 gives 4 here, and 67 gives 8 in scopeCommand.
  pressFunctionKey(4);
  if (workingConfig().stationFlags & (1u << kSaveOptionShift)) {
    FastSave();
    // Holds the button down on screen until the key is let go.
    waitForKeyRelease();
  } else {
    noticeWindow(&kFastSaveHelp[0][0], 145, 360, 5);
  }
  releaseFunctionKey(4);
}

void scopeCommand() {
  pressFunctionKey(8);
  scopeKey(2);
  waitForKeyRelease();
  // The state is read after the wait, so the scope is redrawn only if reception is running at that
  // point.
  if (receiving()) redrawScope();
  releaseFunctionKey(8);
}

void mainHelp() {
  OpenTextWindow(&kMainHelp[0][0], receiving() ? 10 : 170, 210, kMainHelpShown);
  // An extended key arrives as 0 followed by its scan code. The second byte is read for any such
  // key, so it does not remain behind as a separate keystroke.
  const uint8_t key = waitDialogKey();
  const bool altX = key == 0 && waitDialogKey() == platform::scan::kAltX;
  // The window is closed before a possible exit, so both paths leave the dialog the same way.
  CloseTextWindow();
  if (altX) exitStation();
}

void copyToTx() {
  copyWindow(kRxWindow, kTxWindow);
  FillRect(136, 158, 253, 174, 80, 80, 140);  // the TX source field is empty again
}

// A command that would overwrite the RX window is refused while a picture arrives there.
void unlessReceiving(void (*command)()) {
  // The state is tested once, before the command starts; the commands are plain function pointers,
  // so the lambdas passed in cannot capture anything.
  if (receiving()) showRefusalWindow();
  else command();
}

}  // namespace

void functionKeyCommand(uint8_t scanCode) {
  switch (scanCode) {
    case 59:
      // During reception this key resynchronises the picture; otherwise it opens the clock
      // calibration.
      if (receiving()) horizontalResync();
      else dialogCommand(0, "/osc/", "/osc/", calibrateClock);
      break;
    case 60:
      if (receiving()) verticalReset();
      else dialogCommand(1, "Confg", "Confg", configurationDialog);
      break;
    case 61: freeRunSwitch(); break;
    case 62: visSwitch(); break;
    case 63: fastSaveCommand(); break;
    case 64: copyToTx(); break;
    case 65: unlessReceiving([] { copyWindow(kTxWindow, kRxWindow); }); break;
    // Copying towards TX needs no check, while the opposite direction in the next case goes
    // through unlessReceiving.
    case 89: ShiftWindowCopy(kShiftFromOtherWindow, false, nullptr, kNoXmsHandle); break;
    case 90: unlessReceiving([] { ShiftWindowCopy(kShiftFromOtherWindow, true, nullptr, kNoXmsHandle); }); break;
    case 109: snapshotScreen(kTxWindow); break;
    case 110: unlessReceiving([] { snapshotScreen(kRxWindow); }); break;
    case 66: unlessReceiving([] { zoomWindow(kRxWindow); }); break;
    case 91: unlessReceiving([] { zoomWindow(kTxWindow); }); break;
    // The label restored afterwards differs from the one shown during the capture, because this
    // button normally carries another command.
    case 101: dialogCommand(7, "Freez", "Zoom+", videoCapture); break;
    case 67: scopeCommand(); break;
    case 68:
    case kMainHelpCode: mainHelp(); break;
    // Ignored when no reception is running.
    case 83:
      if (receiving()) clearReceiveWindow();
      break;
    default: break;
  }
}

}  // namespace quelm
