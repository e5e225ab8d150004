/*
 * Delays each length by two requests through pendingLengths, which must be seeded beforehand; a
 * length has to fit 16 bits.
 */
#include "tx/tone_requests.h"

#include "tx/slot_emitter.h"
#include "tx/transmitter_state.h"

namespace quelm {

void requestTone(uint16_t divisor, uint32_t length) {
  ScheduleState& s = transmitter().schedule;
  transmitter().emitter.slotLength = s.pendingLengths[0];
  s.pendingLengths = {s.pendingLengths[1], static_cast<uint16_t>(length)};
  emitSlot(divisor);
}

}  // namespace quelm
