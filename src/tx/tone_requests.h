// Slot requests that give each tone a length of its own, as the standard lines and header do:
// the emitter takes a request's length for the tone requested two requests earlier, so the
// lengths wait in the schedule (pendingLengths) for their turn.
#pragma once

#include <cstdint>

namespace quelm {

// Requests `divisor` to sound for `length` counts.
void requestTone(uint16_t divisor, uint32_t length);

}  // namespace quelm
