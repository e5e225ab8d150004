#include "rx/receive_control.h"

#include "frame/station_config.h"
#include "frame/station_state.h"
#include "gfx/draw.h"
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
void horizontalResync() {}
void verticalReset() {}
void freeRunKey() {}

void scopeKey(int cycle) {
  uint16_t& flags = workingConfig().stationFlags;
  if (cycle == 2) {
    if (flags & kFlagScopeHistogram) flags = static_cast<uint16_t>((flags & ~kFlagScopeHistogram) | kFlagScopeTrace);
    else if (flags & kFlagScopeTrace) flags = static_cast<uint16_t>(flags & ~kFlagScopeTrace);
    else flags = static_cast<uint16_t>(flags | kFlagScopeHistogram);
  }
  if (flags & kFlagScopeHistogram) DrawIndicator(9, 32, 255, 32);
  else if (flags & kFlagScopeTrace) DrawIndicator(9, 255, 128, 32);
  else DrawIndicator(9, 32, 80, 32);
}

void redrawScope() { FillRect(427, 59, 632, 143, 90, 90, 90); }

void clearReceiveWindow() { FillRect(321, 182, 639, 437, 128, 128, 128); }

}  // namespace quelm
