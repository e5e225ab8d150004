#include "tx/standard_line.h"

#include <cmath>

#include "core/mode_records.h"
#include "modes/mode_table.h"
#include "tx/progress_marker.h"
#include "tx/slot_emitter.h"
#include "tx/tx_keys.h"

namespace quelm {

void standardTone(uint16_t divisor, uint32_t length) {
  ScheduleState& s = transmitter().schedule;
  transmitter().emitter.slotLength = s.pendingLengths[0];
  s.pendingLengths = {s.pendingLengths[1], static_cast<uint16_t>(length)};
  emitSlot(divisor);
}

uint32_t LineClock::part(double ms) {
  const long long begin = std::llround(at_ * perMs_);
  at_ += ms;
  return static_cast<uint32_t>(std::llround(at_ * perMs_) - begin);
}

bool beginStandardLine(LineClock& clock, double syncMs, double porchMs) {
  ScheduleState& s = transmitter().schedule;
  standardTone(kToneSync, clock.part(syncMs));
  if (pollTxKeys()) {
    abandonPicture(s.txRow);
    return true;
  }
  s.rowScanned = true;
  if (porchMs > 0) standardTone(kToneBlack, clock.part(porchMs));
  return false;
}

void beginStandardLines() {
  const uint16_t visSlot = modeDescriptor(0).pixelTime;
  transmitter().schedule.pendingLengths = {visSlot, visSlot};
}

void endStandardLines(uint32_t slot) {
  const ScheduleState& s = transmitter().schedule;
  restoreRow(static_cast<uint16_t>(s.txRow - s.lineStep), s.xStep);
  for (int i = 0; i < 3; ++i) standardTone(kToneBlack, slot);
}

}  // namespace quelm
