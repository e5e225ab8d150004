// The serial ports and interrupt lines the radio interface may sit on, indexed by the
// configuration's comPortIndex and irqIndex.
#pragma once

#include <cstdint>

namespace quelm {

struct SerialPortEntry {
  const char* label;  // as shown in the configuration dialog
  uint16_t base;      // I/O base address of the UART
};

struct InterruptLineEntry {
  const char* label;
  uint8_t vector;
  uint8_t maskFirst;   // bit in the first controller (0x04, the cascade, for lines 9 to 15)
  uint8_t maskSecond;  // bit in the second controller; nonzero marks a line there
};

inline constexpr int kSerialPortCount = 8;
inline constexpr int kInterruptLineCount = 9;

inline constexpr SerialPortEntry kSerialPorts[kSerialPortCount] = {
    {"COM_1 DSR-pin", 0x3F8}, {"COM_2 DSR-pin", 0x2F8}, {"COM_3 DSR-pin", 0x3E8},
    {"COM_4 DSR-pin", 0x2E8}, {"COM_5 DSR-pin", 0x3E0}, {"COM_6 DSR-pin", 0x2E0},
    {"COM_7 DSR-pin", 0x2F0}, {"COM_8 DSR-pin", 0x260},
};

inline constexpr InterruptLineEntry kInterruptLines[kInterruptLineCount] = {
    {"COM_1 IRQ-4  ", 0x0C, 0x10, 0},    {"COM_2 IRQ-3  ", 0x0B, 0x08, 0},
    {"PRINT-2 IRQ-5", 0x0D, 0x20, 0},    {"PRINT-1 IRQ-7", 0x0F, 0x80, 0},
    {"IRQ-9 (AT)   ", 0x71, 0x04, 0x02}, {"IRQ-10 (AT)  ", 0x72, 0x04, 0x04},
    {"IRQ-11 (AT)  ", 0x73, 0x04, 0x08}, {"IRQ-12 (AT)  ", 0x74, 0x04, 0x10},
    {"IRQ-15 (AT)  ", 0x77, 0x04, 0x80},
};

}  // namespace quelm
