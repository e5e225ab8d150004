#include "platform/pc_operations.h"

#include "platform/pc_model.h"

namespace quelm::platform {

void programTimerChannel0() {
  outPort(0x43, 0x36);
  outPort(0x40, 0xFF);
  outPort(0x40, 0xFF);
}

uint16_t readTimerChannel0() {
  outPort(0x43, 0x00);
  uint16_t low = inPort(0x40);
  uint16_t high = inPort(0x40);
  return static_cast<uint16_t>(low | (high << 8));
}

void endOfInterrupt(bool secondController) {
  outPort(0x20, 0x20);
  if (secondController) outPort(0xA0, 0x20);
}

void enableInterruptLine(uint8_t maskFirst, uint8_t maskSecond) {
  if (maskSecond) {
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
  outPort(static_cast<uint16_t>(base + 3), 0x80);
  outPort(static_cast<uint16_t>(base + 0), 0x64);
  outPort(static_cast<uint16_t>(base + 1), 0x00);
  outPort(static_cast<uint16_t>(base + 3), 0x0F);
  outPort(static_cast<uint16_t>(base + 4), 0x09);
  outPort(static_cast<uint16_t>(base + 1), 0x08);
  inPort(static_cast<uint16_t>(base + 2));
  inPort(static_cast<uint16_t>(base + 6));
  inPort(static_cast<uint16_t>(base + 5));
  inPort(static_cast<uint16_t>(base + 0));
}

uint8_t readModemStatus(uint16_t base) { return inPort(static_cast<uint16_t>(base + 6)); }

void writeModemControl(uint16_t base, uint8_t value) { outPort(static_cast<uint16_t>(base + 4), value); }

}  // namespace quelm::platform
