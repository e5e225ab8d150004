/*
 * Turns each hardware operation into a series of port accesses and keeps no state itself. Order
 * matters because the ports remember: a timer control word decides how later data bytes are taken.
 * Registers with several users are read, changed in a few bits and written back.
 */
#include "platform/pc_operations.h"

#include <algorithm>

#include "platform/pc_model.h"
#include "platform/tone_channel.h"

namespace quelm::platform {

void programTimerChannel0() {
  outPort(0x43, 0x36);
  outPort(0x40, 0xFF);
  outPort(0x40, 0xFF);
}

uint16_t readTimerChannel0() {
  // The latch holds the count still, so both bytes belong to one moment.
  outPort(0x43, 0x00);
  uint16_t low = inPort(0x40);
  uint16_t high = inPort(0x40);
  return static_cast<uint16_t>(low | (high << 8));
}

void programTimerChannel2(uint16_t count) {
  outPort(0x43, 0xB6);
  writeTimerChannel2(count);
}

void writeTimerChannel2(uint16_t count) {
  outPort(0x42, static_cast<uint8_t>(count & 0xFF));
  outPort(0x42, static_cast<uint8_t>(count >> 8));
}

uint16_t readTimerChannel2() {
  outPort(0x43, 0x80);
  uint16_t low = inPort(0x42);
  uint16_t high = inPort(0x42);
  return static_cast<uint16_t>(low | (high << 8));
}

// A reload makes the falling count jump, so 498 after 300 ends the wait; a first reading of 0x8000
// or more ends it at once.
void waitToneEdge() {
  uint16_t before = 0x8000;
  for (;;) {
    const uint16_t count = readTimerChannel2();
    if (count >= before) return;
    // The count only falls until the edge: on the virtual clock the polls in between are
    // skipped, and the last of them sets the count to compare with.
    before = std::min(count, skipToToneEdge());
  }
}

// 0x30 becomes 0x33 with the speaker, 0x31 without; the other six bits stay.
void openToneGate(bool speaker) { outPort(0x61, static_cast<uint8_t>((inPort(0x61) & 0xFC) | (speaker ? 3 : 1))); }

void closeToneGate() { outPort(0x61, static_cast<uint8_t>(inPort(0x61) & 0xFC)); }

void endOfInterrupt(bool secondController) {
  outPort(0x20, 0x20);
  if (secondController) outPort(0xA0, 0x20);
}

void enableInterruptLine(uint8_t maskFirst, uint8_t maskSecond) {
  if (maskSecond) {
    // The second controller's requests pass through bit 2 of the first; disabling leaves that bit
    // open for its other lines.
    outPort(0x21, static_cast<uint8_t>(inPort(0x21) & ~0x04));
    outPort(0xA1, static_cast<uint8_t>(inPort(0xA1) & ~maskSecond));
  } else {
    outPort(0x21, static_cast<uint8_t>(inPort(0x21) & ~maskFirst));
  }
}

void disableInterruptLine(uint8_t maskFirst, uint8_t maskSecond) {
  if (maskSecond)
    outPort(0xA1, static_cast<uint8_t>(inPort(0xA1) | maskSecond));
  else
    outPort(0x21, static_cast<uint8_t>(inPort(0x21) | maskFirst));
}

void setupUartForReceive(uint16_t base) {
  outPort(static_cast<uint16_t>(base + 4), 0x01);
  // Bit 7 turns base + 0 and base + 1 into the divisor, here 100, until 0x0F clears it.
  outPort(static_cast<uint16_t>(base + 3), 0x80);
  outPort(static_cast<uint16_t>(base + 0), 0x64);
  outPort(static_cast<uint16_t>(base + 1), 0x00);
  outPort(static_cast<uint16_t>(base + 3), 0x0F);
  outPort(static_cast<uint16_t>(base + 4), 0x09);
  outPort(static_cast<uint16_t>(base + 1), 0x08);
  // These reads clear status left from before.
  inPort(static_cast<uint16_t>(base + 2));
  inPort(static_cast<uint16_t>(base + 6));
  inPort(static_cast<uint16_t>(base + 5));
  inPort(static_cast<uint16_t>(base + 0));
}

uint8_t readModemStatus(uint16_t base) { return inPort(static_cast<uint16_t>(base + 6)); }

void writeModemControl(uint16_t base, uint8_t value) { outPort(static_cast<uint16_t>(base + 4), value); }

void writeLineControl(uint16_t base, uint8_t value) { outPort(static_cast<uint16_t>(base + 3), value); }

}  // namespace quelm::platform
