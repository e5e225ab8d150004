// A recorded model of the PC hardware the receiver and the transmitter talk to through I/O
// ports: timer channel 0 (control 0x43, data 0x40), the tone generator on timer channel 2 (data
// 0x42) with the speaker gate (0x61), the two interrupt controllers (0x20/0x21, 0xA0/0xA1), one
// serial port whose DSR input carries the radio's comparator and whose RTS and TxD lines key and
// feed the transmitter, and the interrupt vector table.
//
// Interrupts are delivered synchronously: a comparator edge or a timer tick raises its line,
// and when the line is unmasked, not blocked by an interrupt still in service and interrupts
// are on, the handler in the line's vector runs at once. Handlers must acknowledge the serial
// port (read the modem status) and send end-of-interrupt, as on the real machine; otherwise
// their line stays blocked.
//
// The tone generator itself is modelled in tone_channel.h.
//
// The last port accesses are kept in a small log for inspection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quelm::platform {

using InterruptHandler = void (*)();

struct PortAccess {
  uint16_t port;
  uint8_t value;
  bool write;
  bool operator==(const PortAccess&) const = default;
};

struct SerialPortModel {
  uint16_t base = 0x3F8;  // where the radio interface is plugged in
  int irqLine = 4;        // the interrupt line its card raises
  uint8_t divisorLow = 0, divisorHigh = 0;
  uint8_t interruptEnable = 0;
  uint8_t lineControl = 0;
  uint8_t modemControl = 0;
  uint8_t modemStatus = 0;  // bit 5 DSR, bit 1 DSR changed since the last read
  bool interruptAsserted = false;
};

// Timer channel 2 and port 0x61.
struct ToneChannelModel {
  uint8_t gatePort = 0;        // port 0x61: bit 0 opens the gate of channel 2, bit 1 connects the speaker
  uint16_t count = 0;          // the count register, loaded at every half-period edge (0 = 65,536)
  uint8_t lowByte = 0;
  bool highByteNext = false;   // the next data write gives the high byte
  bool awaitingCount = true;   // a control word was written and its count is not complete yet
  bool running = false;        // counting: gate open and a count loaded
  uint64_t halfStart = 0;      // virtual count at which the running half period began
  uint32_t halfLength = 0;
  bool outputHigh = true;
  bool txdToggled = false;     // the serial port's break bit changed during this half period
  uint16_t latch = 0;
  bool latched = false;
  bool readHighNext = false;
};

// One half period of the tone generator's square wave, reported when it ends. A half period
// cut short by a closing gate or a new control word is reported with its full length and `cut`.
struct ToneHalfPeriod {
  uint64_t start;
  uint32_t length;
  bool high;     // output level during the half period
  bool audible;  // it reached the radio: through the speaker, or on TxD (break bit toggled)
  bool cut;
};

using ToneListener = void (*)(const ToneHalfPeriod&);

struct InterruptControllerModel {
  uint8_t mask = 0xFF;
  uint8_t inService = 0;
  uint8_t requested = 0;
};

struct PcModel {
  std::array<InterruptHandler, 256> vectors{};
  InterruptControllerModel first, second;
  SerialPortModel serial;
  ToneChannelModel tone;
  ToneListener toneListener = nullptr;  // besides the transmit output, hears every half period
  uint8_t timerControl = 0;
  uint16_t timerLatch = 0;
  bool timerLatched = false;
  bool timerReadHigh = false;  // the next data read gives the high byte
  int interruptsOffDepth = 0;
  bool dispatching = false;
  uint64_t biosTicks = 0;  // ticks that reached the BIOS timer handler
  static constexpr std::size_t kLogSize = 64;
  std::array<PortAccess, kLogSize> log{};
  uint64_t logCount = 0;  // accesses ever made; the log holds the last kLogSize of them
};

PcModel& pcModel();
// The machine as the BIOS leaves it: IRQ 0 to 2 unmasked, every vector on a handler that only
// sends end-of-interrupt (vector 8 also counts BIOS ticks), the serial port on 0x3F8 and IRQ 4.
void resetPcModel();

uint8_t inPort(uint16_t port);
void outPort(uint16_t port, uint8_t value);

// The last `n` port accesses, oldest first (n at most kLogSize).
std::size_t recentPortAccesses(PortAccess* out, std::size_t n);

InterruptHandler getVector(uint8_t vector);
void setVector(uint8_t vector, InterruptHandler handler);

// Plugs the radio interface into the serial port at `base`, whose card raises line `irqLine`.
void connectRadioInterface(uint16_t base, int irqLine);
// The same, keeping the interrupt line.
void connectRadioInterface(uint16_t base);

// Hardware events, raised by the receive poll with the virtual counter at the event's time.
void comparatorEdge();
void timerTick();

// Interrupts off for the life of the guard (nestable); pending requests are delivered when the
// last guard ends.
class InterruptsOff {
 public:
  InterruptsOff();
  ~InterruptsOff();
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;
};

}  // namespace quelm::platform
