/*
 * Swaps the receiver's handlers in for those of the serial line and the timer, and later puts the
 * saved ones back. The saved vectors live in file-level variables, so the two calls must come in
 * pairs: a second connect would save the receiver's own handlers as the previous ones.
 */
#include "rx/receive_interrupts.h"

#include "core/port_tables.h"
#include "core/station_config.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "rx/demodulator.h"
#include "rx/measurement_interrupt.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr uint8_t kTimerVector = 8;

platform::InterruptHandler savedLineVector = nullptr;
platform::InterruptHandler savedTimerVector = nullptr;
uint8_t installedLineVector = 0;

int irqLineOfVector(uint8_t vector) { return vector >= 0x70 ? vector - 0x70 + 8 : vector - 8; }

}  // namespace

void connectReceiveInterrupts(platform::Demodulator demodulator) {
  const WorkingConfig& config = workingConfig();
  const InterruptLineEntry& line = kInterruptLines[config.irqIndex];
  const uint16_t base = kSerialPorts[config.comPortIndex].base;
  selectReceivePort(config.comPortIndex, config.irqIndex);
  platform::connectRadioInterface(base, irqLineOfVector(line.vector));
  platform::setupUartForReceive(base);
  platform::InterruptsOff off;
  installedLineVector = line.vector;
  savedLineVector = platform::getVector(line.vector);
  platform::setVector(line.vector,
                      demodulator == platform::Demodulator::Frequency ? measurementInterrupt : edgeInterrupt);
  savedTimerVector = platform::getVector(kTimerVector);
  // Handed over before tickInterrupt is installed, since that handler chains to it.
  setPreviousTickHandler(savedTimerVector);
  platform::setVector(kTimerVector, tickInterrupt);
  // Unmasked last, when the handler for the line is already in place.
  platform::enableInterruptLine(line.maskFirst, line.maskSecond);
}

void disconnectReceiveInterrupts() {
  const InterruptLineEntry& line = kInterruptLines[workingConfig().irqIndex];
  platform::disableInterruptLine(line.maskFirst, line.maskSecond);
  platform::InterruptsOff off;
  platform::setVector(installedLineVector, savedLineVector);
  platform::setVector(kTimerVector, savedTimerVector);
}

}  // namespace quelm
