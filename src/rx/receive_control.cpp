#include "rx/receive_control.h"

#include "frame/station_state.h"
#include "gfx/widgets.h"
#include "screen/main_screen.h"

namespace quelm {

// Reception on screen is not built yet: starting and stopping only switch the station's
// state, buttons, labels and lamps; nothing is received or drawn.
void startReceiver() { station().stationState = kStateReceiving; }

void stopReceiver() {
  DrawIndicator(2, 32, 80, 32);
  drawCommandButton(8, false);
  showReceiveKeyLabels(false);
  station().stationState = kStateIdle;
}

void receiverForeground() {}

}  // namespace quelm
