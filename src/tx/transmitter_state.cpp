/*
 * Holds the single transmitter instance whose state the sending code shares.
 */
#include "tx/transmitter_state.h"

namespace quelm {

namespace {
Transmitter state;
}

Transmitter& transmitter() { return state; }

void resetTransmitter() { state = Transmitter{}; }

}  // namespace quelm
