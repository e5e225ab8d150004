/*
 * Turns F-Run and VIS over from the function-key bar, changing the lamp and the stored flag
 * together. The commands here show their key pressed until the user lets go, so they block for
 * that long.
 */
#include "station/receive_switches.h"

#include "controls/command_bar.h"
#include "controls/receive_options.h"
#include "core/key_input.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "modes/mode_table.h"
#include "reception/receive_control.h"

namespace quelm {

namespace {

void setFlag(uint16_t bit, bool on) {
  uint16_t& flags = workingConfig().stationFlags;
  flags = static_cast<uint16_t>(on ? flags | bit : flags & ~bit);
}

// In a mode with forceFreeRun set, a press while F-Run is on leaves flag and lamp as they are.
void freeRunCommand() {
  pressFunctionKey(2);
  if (!(workingConfig().stationFlags & kFlagFreeRun)) {
    DrawIndicator(3, kLampBright);
    setFlag(kFlagFreeRun, true);
  } else if (modeDescriptor(workingConfig().currentMode).forceFreeRun == 0) {
    DrawIndicator(3, kLampDim);
    setFlag(kFlagFreeRun, false);
  }
  waitForKeyRelease();
  releaseFunctionKey(2);
}

void visCommand() {
  pressFunctionKey(3);
  ReceiveOptions& options = receiveOptions();
  // vis is the live setting; the flag is the copy that drawMainScreen goes by on a full draw.
  options.vis = options.vis ? 0 : 1;
  DrawIndicator(4, options.vis ? kLampBright : kLampDim);
  setFlag(kFlagVisSwitch, options.vis);
  waitForKeyRelease();
  releaseFunctionKey(3);
}

}  // namespace

void freeRunSwitch() {
  if (station().stationState == kStateReceiving) freeRunKey();
  else freeRunCommand();
}

void visSwitch() { visCommand(); }

}  // namespace quelm
