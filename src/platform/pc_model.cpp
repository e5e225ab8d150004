/*
 * Models a PC's two interrupt controllers, timer channel 0 and a serial port behind inPort and
 * outPort, with all state in one PcModel. A device raises a line, and deliverPending calls the
 * handler from the vector table at once, on the caller's stack. The line then stays in service,
 * holding back its own and lower ranks, until the handler writes an end-of-interrupt through
 * outPort. Requests that cannot run yet wait for the next unmasking, end-of-interrupt or end of an
 * InterruptsOff.
 */
#include "platform/pc_model.h"

#include <bit>

#include "platform/ptt.h"
#include "platform/tone_channel.h"
#include "platform/virtual_counter.h"

namespace quelm::platform {

namespace {

PcModel pc;

void record(uint16_t port, uint8_t value, bool write) {
  // A ring: once full, each new access overwrites the oldest.
  pc.log[pc.logCount % PcModel::kLogSize] = PortAccess{port, value, write};
  ++pc.logCount;
}

// IRQ 0 to 7 on vectors 8 to 15, IRQ 8 to 15 on vectors 0x70 to 0x77.
uint8_t vectorOfLine(int line) { return static_cast<uint8_t>(line < 8 ? 8 + line : 0x70 + line - 8); }

// Lines in priority order: 0, 1, then the second controller's 8 to 15 (on the cascade, line 2),
// then 3 to 7.
constexpr int kPriorityOrder[15] = {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 3, 4, 5, 6, 7};

// The lines of a 16-bit line word (bit n for line n) in priority order: bit i of the result is
// line kPriorityOrder[i], so the lowest set bit is the line of highest priority.
unsigned byPriority(unsigned lines) { return (lines & 0x3) | ((lines >> 8) & 0xFF) << 2 | ((lines >> 3) & 0x1F) << 10; }

unsigned linesOf(uint8_t first, uint8_t second) { return first | static_cast<unsigned>(second) << 8; }

// The highest-priority line in service on the first controller, as a rank (15 = none).
int inServiceRank() {
  const unsigned ranks = byPriority(linesOf(pc.first.inService, pc.second.inService));
  return ranks ? std::countr_zero(ranks) : 15;
}

// Lines that may interrupt: the first controller's unmasked lines, and the second's when the
// cascade (line 2) is unmasked.
unsigned unmaskedLines() {
  // A set mask bit turns a line off, hence the inversions.
  const unsigned second = (pc.first.mask & 0x04) ? 0 : static_cast<uint8_t>(~pc.second.mask);
  return linesOf(static_cast<uint8_t>(~pc.first.mask), static_cast<uint8_t>(second));
}

void deliverPending() {
  // A handler's own port writes come back here; the dispatching flag turns them away and the loop
  // below picks up what they freed, so handlers run one after another, never nested.
  if (pc.dispatching || pc.interruptsOffDepth > 0 || (pc.first.requested | pc.second.requested) == 0) return;
  pc.dispatching = true;
  for (;;) {
    const unsigned ready = byPriority(linesOf(pc.first.requested, pc.second.requested) & unmaskedLines()) &
                           ((1u << inServiceRank()) - 1);
    if (ready == 0) break;
    const int chosen = kPriorityOrder[std::countr_zero(ready)];
    if (chosen < 8) {
      // The request is cleared before the handler runs, so the same line raised again meanwhile is
      // kept as a new request.
      pc.first.requested &= static_cast<uint8_t>(~(1u << chosen));
      pc.first.inService |= static_cast<uint8_t>(1u << chosen);
    } else {
      pc.second.requested &= static_cast<uint8_t>(~(1u << (chosen - 8)));
      pc.second.inService |= static_cast<uint8_t>(1u << (chosen - 8));
      // The first controller sees the cascade in service too, which is why such a handler ends the
      // interrupt on both.
      pc.first.inService |= 0x04;
    }
    InterruptHandler handler = pc.vectors[vectorOfLine(chosen)];
    if (handler) handler();
  }
  pc.dispatching = false;
}

void raiseLine(int line) {
  if (line < 8)
    pc.first.requested |= static_cast<uint8_t>(1u << line);
  else
    pc.second.requested |= static_cast<uint8_t>(1u << (line - 8));
  deliverPending();
}

// A non-specific end-of-interrupt clears the highest-priority bit in service.
void endOfInterrupt(InterruptControllerModel& pic, bool isFirst) {
  for (int i = 0; i < 15; ++i) {
    int line = kPriorityOrder[i];
    if (isFirst) {
      int bit = line < 8 ? line : 2;
      if (pic.inService & (1u << bit)) {
        pic.inService &= static_cast<uint8_t>(~(1u << bit));
        return;
      }
    } else if (line >= 8 && (pic.inService & (1u << (line - 8)))) {
      pic.inService &= static_cast<uint8_t>(~(1u << (line - 8)));
      return;
    }
  }
}

void updateSerialInterrupt() {
  SerialPortModel& s = pc.serial;
  // Three things must hold: the modem-status interrupt enabled, modem control bit 3 (OUT2) set,
  // and at least one change bit in the modem status.
  bool want = (s.interruptEnable & 0x08) && (s.modemControl & 0x08) && (s.modemStatus & 0x0F);
  bool rising = want && !s.interruptAsserted;
  s.interruptAsserted = want;
  // Only the step from unwanted to wanted raises the line; a condition that lasts raises nothing
  // more until a status read drops it.
  if (rising) raiseLine(s.irqLine);
}

uint8_t serialRead(int reg) {
  SerialPortModel& s = pc.serial;
  // While the top line control bit is set, registers 0 and 1 reach the baud divisor instead.
  const bool dlab = s.lineControl & 0x80;
  switch (reg) {
    case 0: return dlab ? s.divisorLow : 0;
    case 1: return dlab ? s.divisorHigh : s.interruptEnable;
    case 2: return s.interruptAsserted ? 0x00 : 0x01;  // 0: modem-status interrupt pending
    case 3: return s.lineControl;
    case 4: return s.modemControl;
    case 5: return 0x60;  // transmitter empty
    case 6: {
      uint8_t v = s.modemStatus;
      // Reading clears the change bits and the interrupt but keeps the line levels; the caller
      // still gets the bits as they were.
      s.modemStatus &= 0xF0;
      s.interruptAsserted = false;
      return v;
    }
    default: return 0xFF;
  }
}

void serialWrite(int reg, uint8_t value) {
  SerialPortModel& s = pc.serial;
  const bool dlab = s.lineControl & 0x80;
  switch (reg) {
    case 0:
      if (dlab) s.divisorLow = value;
      break;
    case 1:
      if (dlab)
        s.divisorHigh = value;
      else
        s.interruptEnable = value;
      break;
    case 3:
      // Called before the store, while the old value is still there to pass.
      noteLineControl(s.lineControl, value);
      s.lineControl = value;
      break;
    case 4:
      s.modemControl = value;
      followModemControl(value);
      break;
    default: break;
  }
  // Any register write can complete the condition, so enabling the interrupt with a change bit
  // already set raises it at once.
  updateSerialInterrupt();
}

// Without this write the line would stay in service and block those below it.
void biosIrqHandler() { outPort(0x20, 0x20); }

void biosSecondIrqHandler() {
  outPort(0xA0, 0x20);
  outPort(0x20, 0x20);
}

void biosTimerHandler() {
  ++pc.biosTicks;
  outPort(0x20, 0x20);
}

PcModel biosState() {
  PcModel m;
  for (int line = 0; line < 16; ++line) m.vectors[vectorOfLine(line)] = line < 8 ? biosIrqHandler : biosSecondIrqHandler;
  m.vectors[8] = biosTimerHandler;
  m.first.mask = 0xF8;
  m.second.mask = 0xFF;
  return m;
}

// The machine starts as the BIOS leaves it.
struct BiosStart {
  // pc is defined earlier in this file, so it is already constructed here.
  BiosStart() { pc = biosState(); }
} biosStart;

}  // namespace

PcModel& pcModel() { return pc; }

// Replaces everything, also the serial connection, the log and the interrupts-off depth, so no
// InterruptsOff may be alive.
void resetPcModel() { pc = biosState(); }

uint8_t inPort(uint16_t port) {
  uint8_t v = 0xFF;
  if (port == 0x42) {
    v = readToneData();
  } else if (port == 0x61) {
    v = readGatePort();
  } else if (port == 0x40) {
    // The count comes in two reads, low byte first: a latched 0x1234 reads 0x34, then 0x12. The
    // latch is held until the high byte is taken, so both belong to the same moment.
    uint16_t count = pc.timerLatched ? pc.timerLatch : channel0At(virtualCounter().now);
    v = static_cast<uint8_t>(pc.timerReadHigh ? count >> 8 : count & 0xFF);
    if (pc.timerReadHigh) pc.timerLatched = false;
    pc.timerReadHigh = !pc.timerReadHigh;
  } else if (port == 0x21) {
    v = pc.first.mask;
  } else if (port == 0xA1) {
    v = pc.second.mask;
  } else if (port >= pc.serial.base && port <= pc.serial.base + 6) {
    v = serialRead(port - pc.serial.base);
  }
  record(port, v, false);
  return v;
}

void outPort(uint16_t port, uint8_t value) {
  record(port, value, true);
  switch (port) {
    case 0x43:
      if ((value & 0xF0) == 0x00) {  // latch channel 0
        // Comes before the count is taken, so any time it adds shows in the latched value.
        latchTakesTime();
        pc.timerLatch = channel0At(virtualCounter().now);
        pc.timerLatched = true;
        pc.timerReadHigh = false;
      } else if ((value & 0xC0) == 0x00) {
        pc.timerControl = value;
        pc.timerReadHigh = false;
      } else if ((value & 0xC0) == 0x80) {
        writeToneCommand(value);
      }
      return;
    case 0x42: writeToneData(value); return;
    case 0x61: writeGatePort(value); return;
    case 0x40: return;  // the reload value: the model keeps the start-up count of 65,535
    case 0x20:
      if (value == 0x20) endOfInterrupt(pc.first, true);
      break;
    case 0xA0:
      if (value == 0x20) endOfInterrupt(pc.second, false);
      break;
    case 0x21: pc.first.mask = value; break;
    case 0xA1: pc.second.mask = value; break;
    default:
      if (port >= pc.serial.base && port <= pc.serial.base + 6) serialWrite(port - pc.serial.base, value);
      return;
  }
  // Reached only by the controller ports, where an end-of-interrupt or a new mask may have freed a
  // waiting line.
  deliverPending();
}

std::size_t recentPortAccesses(PortAccess* out, std::size_t n) {
  if (n > PcModel::kLogSize) n = PcModel::kLogSize;
  if (n > pc.logCount) n = static_cast<std::size_t>(pc.logCount);
  // Oldest first: with 10 accesses logged and n = 3, entries 7, 8 and 9 are copied. The limits
  // above keep the index from going below zero or to overwritten entries.
  for (std::size_t i = 0; i < n; ++i) out[i] = pc.log[(pc.logCount - n + i) % PcModel::kLogSize];
  return n;
}

InterruptHandler getVector(uint8_t vector) { return pc.vectors[vector]; }

void setVector(uint8_t vector, InterruptHandler handler) { pc.vectors[vector] = handler; }

void connectRadioInterface(uint16_t base, int irqLine) {
  pc.serial.base = base;
  // Kept to 0 to 15, the lines that have a vector.
  pc.serial.irqLine = irqLine & 15;
}

void connectRadioInterface(uint16_t base) { pc.serial.base = base; }

void comparatorEdge() {
  // Flips the DSR level and marks it changed: 0x00 becomes 0x22, a read leaves 0x20, and the next
  // edge gives 0x02. Two edges with no read between them raise one interrupt.
  pc.serial.modemStatus = static_cast<uint8_t>((pc.serial.modemStatus ^ 0x20) | 0x02);
  updateSerialInterrupt();
}

void timerTick() { raiseLine(0); }

InterruptsOff::InterruptsOff() { ++pc.interruptsOffDepth; }

InterruptsOff::~InterruptsOff() {
  // Only the outermost object's end delivers. A line raised several times meanwhile is a single
  // request bit and runs once.
  if (--pc.interruptsOffDepth == 0) deliverPending();
}

}  // namespace quelm::platform
