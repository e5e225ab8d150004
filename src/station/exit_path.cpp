#include "station/exit_path.h"

#include <utility>

#include "core/station_config.h"
#include "core/station_state.h"
#include "files/file_screens.h"
#include "gfx/vesa_setup.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "reception/receive_control.h"
#include "station/further_mode_setting.h"
#include "store/rx_stack.h"
#include "store/rx_stack_disk.h"

namespace quelm {

void exitStation() {
  // The exit path runs once: a way out taken again while it waits (the key wait of a disk-error
  // window about the configuration) ends the program at once.
  if (!std::exchange(station().exitStarted, true)) {
    if (station().stationState == kStateReceiving) stopReceiver();
    returnToStartPlace();
    if (stackKeptOnDisk()) keepRxStackOnDisk();
    FreeRxStackBlocks();
    commitConfigAtExit();
    keepFurtherModeSetting();
  }
  RestoreVideoMode();
  platform::setBreakHandler(nullptr);
  platform::terminate(configSaveFailed() ? 1 : 0);
}

}  // namespace quelm
