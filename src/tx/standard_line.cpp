/*
 * Times the parts of a standard line and frames the line loop. endStandardLines expects txRow
 * already stepped past the last row sent, since it goes back by lineStep.
 */
#include "tx/standard_line.h"

#include <cmath>

#include "core/mode_records.h"
#include "modes/mode_table.h"
#include "tx/progress_marker.h"
#include "tx/slot_emitter.h"
#include "tx/tx_keys.h"

namespace quelm {

uint32_t LineClock::part(double ms) {
  // Rounding the running total keeps errors from adding up: parts of 10.4 counts come out as 10,
  // 11 and 10, ending at 31 for 31.2.
  const long long begin = std::llround(at_ * perMs_);
  at_ += ms;
  return static_cast<uint32_t>(std::llround(at_ * perMs_) - begin);
}

bool beginStandardLine(LineClock& clock, double syncMs, double porchMs) {
  ScheduleState& s = transmitter().schedule;
  requestTone(kToneSync, clock.part(syncMs));
  if (pollTxKeys()) {
    abandonPicture(s.txRow);
    return true;
  }
  s.rowScanned = true;
  if (porchMs > 0) requestTone(kToneBlack, clock.part(porchMs));
  return false;
}

void beginStandardLines() {
  const uint16_t visSlot = modeDescriptor(0).pixelTime;
  transmitter().schedule.pendingLengths = {visSlot, visSlot};
}

void endStandardLines(uint32_t slot) {
  const ScheduleState& s = transmitter().schedule;
  restoreRow(static_cast<uint16_t>(s.txRow - s.lineStep), s.xStep);
  for (int i = 0; i < 3; ++i) requestTone(kToneBlack, slot);
}

}  // namespace quelm
