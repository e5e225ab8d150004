/*
 * Models the tone timer as a chain of half periods on the virtual clock. Port writes set the count
 * and the gate in the shared model, and runClockUntil moves the clock, ending each half period due
 * on the way and reporting it to the renderer and the listener. A tone starts only once the gate
 * is open and a full count has come, in either order.
 */
#include "platform/tone_channel.h"

#include "platform/tone_output.h"
#include "platform/virtual_counter.h"

namespace quelm::platform {

namespace {

uint32_t halfPeriodOf(uint16_t count) { return count ? count : 65536u; }

void reportHalfPeriod(bool cut) {
  const ToneChannelModel& t = pcModel().tone;
  const ToneHalfPeriod h{t.halfStart, t.halfLength, t.outputHigh, (t.gatePort & 3) == 3 || t.txdToggled, cut};
  renderToneHalfPeriod(h);
  if (pcModel().toneListener) pcModel().toneListener(h);
}

void startTone(uint64_t at) {
  ToneChannelModel& t = pcModel().tone;
  t.running = true;
  t.halfStart = at;
  t.halfLength = halfPeriodOf(t.count);
  t.outputHigh = true;
  t.txdToggled = false;
}

// A half period that had begun is cut short; one that had not is simply dropped.
void stopTone() {
  ToneChannelModel& t = pcModel().tone;
  if (t.running && virtualCounter().now > t.halfStart) reportHalfPeriod(true);
  t.running = false;
  t.outputHigh = true;
}

void runTone(uint64_t until) {
  ToneChannelModel& t = pcModel().tone;
  // An edge exactly at `until` counts as passed. From a start of 100 with count 50, running to 200
  // reports 100-150 and 150-200 and begins a new half period at 200.
  while (t.running && t.halfStart + t.halfLength <= until) {
    reportHalfPeriod(false);
    t.halfStart += t.halfLength;
    t.halfLength = halfPeriodOf(t.count);
    t.outputHigh = !t.outputHigh;
    t.txdToggled = false;
  }
}

// What channel 2 reads now: the counts left in the running half period (65,536 reads as 0).
uint16_t toneCountNow() {
  const ToneChannelModel& t = pcModel().tone;
  if (!t.running) return t.count;
  return static_cast<uint16_t>(t.halfStart + t.halfLength - virtualCounter().now);
}

}  // namespace

void writeToneCommand(uint8_t value) {
  ToneChannelModel& t = pcModel().tone;
  if ((value & 0x30) == 0) {  // latch
    // The time passes first, so the latched value is the count after the delay.
    latchTakesTime();
    t.latch = toneCountNow();
    t.latched = true;
    t.readHighNext = false;
    return;
  }
  // A control word: the channel stops and waits for its count.
  stopTone();
  t.awaitingCount = true;
  t.highByteNext = false;
  t.readHighNext = false;
  t.latched = false;
}

void latchTakesTime() {
  if (pcModel().tone.gatePort & 1) runClockUntil(virtualCounter().now + kTimerLatchCounts);
}

void writeToneData(uint8_t value) {
  ToneChannelModel& t = pcModel().tone;
  if (!t.highByteNext) {
    t.lowByte = value;
    t.highByteNext = true;
    return;
  }
  t.highByteNext = false;
  // The count changes only when the high byte arrives: 0x34 and then 0x12 give 0x1234. A running
  // tone picks it up in runTone at its next edge.
  t.count = static_cast<uint16_t>(t.lowByte | (value << 8));
  if (t.awaitingCount) {
    t.awaitingCount = false;
    if (t.gatePort & 1) startTone(virtualCounter().now);
  }
}

uint8_t readToneData() {
  ToneChannelModel& t = pcModel().tone;
  const uint16_t count = t.latched ? t.latch : toneCountNow();
  const uint8_t v = static_cast<uint8_t>(t.readHighNext ? count >> 8 : count & 0xFF);
  // A latched value serves both reads and is released after the high byte.
  if (t.readHighNext) t.latched = false;
  t.readHighNext = !t.readHighNext;
  return v;
}

void writeGatePort(uint8_t value) {
  ToneChannelModel& t = pcModel().tone;
  const bool wasOpen = t.gatePort & 1, opens = value & 1;
  // Must come before the new gate value is stored, since reportHalfPeriod judges by the old gate
  // bits whether the cut half period was audible.
  if (wasOpen && !opens) stopTone();
  t.gatePort = value;
  if (!wasOpen && opens && !t.awaitingCount) startTone(virtualCounter().now);
}

uint8_t readGatePort() { return pcModel().tone.gatePort; }

void noteLineControl(uint8_t before, uint8_t after) {
  if ((before ^ after) & 0x40) pcModel().tone.txdToggled = true;
}

void runClockUntil(uint64_t count) {
  VirtualCounter& clock = virtualCounter();
  if (count <= clock.now) return;
  runTone(count);
  clock.now = count;
}

uint16_t skipToToneEdge() {
  const ToneChannelModel& t = pcModel().tone;
  // Stops one latch short of the edge. With a start of 1000 and a length of 500 the clock goes to
  // 1494 and 6 is returned; the next latch then lands on 1500, where the new half period begins.
  if (t.running) runClockUntil(t.halfStart + t.halfLength - kTimerLatchCounts);
  return toneCountNow();
}

void setToneListener(ToneListener listener) { pcModel().toneListener = listener; }

}  // namespace quelm::platform
