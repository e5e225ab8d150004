/*
 * Holds the one receiver record, its reset and the small writes that post lamps or select the
 * port.
 */
#include "rx/receiver_state.h"

#include "core/port_tables.h"
#include "rx/wide_picture.h"

namespace quelm {

namespace {
Receiver state;
}

Receiver& receiver() { return state; }

void resetReceiver() {
  // Also returns uartBase to its default, so a port has to be selected after a reset.
  state = Receiver{};
  state.search.voteRing.fill(0xFF);
  resetWideReception();
}

void postLamp(int lamp, uint8_t value) {
  state.requests.lamp[static_cast<std::size_t>(lamp)] = value;
  state.requests.lampRefresh = 1;
}

void selectReceivePort(int comPortIndex, int irqIndex) {
  state.uartBase = kSerialPorts[comPortIndex].base;
  state.secondController = kInterruptLines[irqIndex].maskSecond != 0;
}

}  // namespace quelm
