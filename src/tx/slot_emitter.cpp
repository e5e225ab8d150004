#include "tx/slot_emitter.h"

#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/tone_output.h"
#include "platform/virtual_counter.h"
#include "tx/blend_divisor.h"
#include "tx/transmitter_state.h"

namespace quelm {

namespace {

// Whether the running time is strictly beyond a boundary. Both count down; taken on their
// difference, the test stays right when the 32-bit values wrap after half an hour of repeats.
bool passed(const EmitterState& e, uint32_t boundary) { return static_cast<int32_t>(boundary - e.timeNow) > 0; }

// The divisor for the half period after the one that has just begun, which ends at
// E = elapsed + currentDivisor.
uint16_t nextDivisor(const EmitterState& e) {
  const auto& d = e.divisorQueue;
  const auto blend = e.exactBlend ? exactBlendDivisor : blendDivisor;
  const int32_t length = e.slotLength;
  // E - B(k), in elapsed counts.
  const int32_t ahead = static_cast<int32_t>(e.slotBoundary - (e.timeNow - e.currentDivisor));
  if (ahead <= 0) return blend(d[3], d[2], static_cast<uint32_t>(-ahead));
  if (ahead <= length) return blend(d[2], d[1], static_cast<uint32_t>(length - ahead));
  if (ahead < 2 * length) return blend(d[1], d[0], static_cast<uint32_t>(2 * length - ahead));
  return d[0];
}

}  // namespace

void readTime() {
  EmitterState& e = transmitter().emitter;
  uint16_t count;
  {
    platform::InterruptsOff off;
    count = platform::readTimerChannel0();
  }
  if (count >= e.lastCount) e.timeNow -= 0x10000;
  e.lastCount = count;
  e.timeNow = (e.timeNow & 0xFFFF0000u) | count;
}

void emitSlot(uint16_t divisor) {
  EmitterState& e = transmitter().emitter;
  e.divisorQueue[0] = divisor;
  if (e.observer) e.observer(divisor, e.slotLength);
  readTime();
  // The tone heard from B(k) on, for an output that renders the slots themselves; the running
  // time was read at the present count.
  const int32_t untilBoundary = static_cast<int32_t>(e.timeNow - e.slotBoundary);
  platform::renderToneSlot({platform::virtualCounter().now + static_cast<uint64_t>(static_cast<int64_t>(untilBoundary)),
                            e.divisorQueue[2], e.audible});
  while (!passed(e, e.slotBoundary)) {
    platform::waitToneEdge();
    if (e.txdOutput) {
      e.lineControlShadow ^= 0x40;
      platform::writeLineControl(e.uartBase, e.lineControlShadow);
    }
    readTime();
    e.currentDivisor = nextDivisor(e);
    platform::writeTimerChannel2(e.currentDivisor);
  }
  e.slotBoundary -= e.slotLength;
  e.divisorQueue[3] = e.divisorQueue[2];
  e.divisorQueue[2] = e.divisorQueue[1];
  e.divisorQueue[1] = e.divisorQueue[0];
}

}  // namespace quelm
