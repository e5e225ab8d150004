// The timer, speaker, interrupt-controller and serial-port operations of the station, as the
// byte sequences the PC expects on its I/O ports.
#pragma once

#include <cstdint>

namespace quelm::platform {

// Channel 0 to square-wave mode with count 65,535 (two counts per input clock).
void programTimerChannel0();
// Latches channel 0 and reads it, low byte first.
uint16_t readTimerChannel0();

// Channel 2, the tone generator: the control word 0xB6 (low then high byte, mode 3, binary)
// and its first count, which starts the square wave.
void programTimerChannel2(uint16_t count);
// The count channel 2 loads at its next half-period edge, low byte first (no control word).
void writeTimerChannel2(uint16_t count);
// Latches channel 2 and reads it, low byte first.
uint16_t readTimerChannel2();
// Busy-waits for the next half-period edge of channel 2: reads it until a count is not smaller
// than the one before it, the first being compared with 0x8000.
void waitToneEdge();

// Port 0x61: opens the gate of channel 2, with the speaker connected or not; closes both.
void openToneGate(bool speaker);
void closeToneGate();

// End of interrupt to the first controller and, for a line of the second, to the second.
void endOfInterrupt(bool secondController);
// Unmask or mask an interrupt line given by its bits in both controllers (maskSecond nonzero
// marks a line of the second controller; maskFirst is then the cascade bit).
void enableInterruptLine(uint8_t maskFirst, uint8_t maskSecond);
void disableInterruptLine(uint8_t maskFirst, uint8_t maskSecond);

// Programs the UART at `base` to interrupt on every modem-status change (DSR edges).
void setupUartForReceive(uint16_t base);
// Reads the modem-status register, which acknowledges a modem-status interrupt.
uint8_t readModemStatus(uint16_t base);
// Writes the modem-control register (DTR, RTS, OUT2).
void writeModemControl(uint16_t base, uint8_t value);
// Writes the line-control register (bit 6, break, drives TxD).
void writeLineControl(uint16_t base, uint8_t value);

}  // namespace quelm::platform
