// Timer channel 2 of the PC model, the tone generator, with the speaker gate at port 0x61, in
// virtual time. In mode 3 a count N gives half periods of exactly N timer counts (65,536 for 0);
// a count written while it runs is loaded at the next half-period edge; closing the gate stops
// it. Every half period that ends goes to the transmit output and to the model's tone listener.
//
// While the gate is open a transmission is running, whose foreground does nothing but busy-wait
// on the timer: every timer latch then lets kTimerLatchCounts pass (the latch and the two reads
// that follow it), so that no two readings fall on the same count.
#pragma once

#include <cstdint>

#include "platform/pc_model.h"

namespace quelm::platform {

inline constexpr uint32_t kTimerLatchCounts = 6;

// The port accesses the PC model hands on: a channel-2 command at port 0x43 (latch or control
// word), the data port 0x42, the gate port 0x61, and a line-control write of the serial port,
// whose break bit carries the tone on TxD.
void writeToneCommand(uint8_t value);
void writeToneData(uint8_t value);
uint8_t readToneData();
void writeGatePort(uint8_t value);
uint8_t readGatePort();
void noteLineControl(uint8_t before, uint8_t after);
// Called before a latch of channel 0: while the gate is open it takes its time.
void latchTakesTime();

// Lets the virtual clock run on to `count` (never back), ending half periods on the way.
void runClockUntil(uint64_t count);
// While the tone generator runs, lets the clock run on to the last timer latch before its next
// half-period edge, so that the next latch sees the new count: a busy-wait for the edge. Returns
// what channel 2 reads there, as the last poll before the edge would read it.
uint16_t skipToToneEdge();
// Who hears every half period besides the transmit output (tests watch the edges with it).
void setToneListener(ToneListener listener);

}  // namespace quelm::platform
