/*
 * Sends one picture: it resets the per-picture schedule, sends the VIS header and hands over to
 * the line loop chosen by scan type and standardLines. Both header routines leave slotLength at
 * the mode's pixelTime for the lines. Timing is left to the slot emitter, which this code only
 * feeds with requests.
 */
#include "modes/mode_line_periods.h"
#include "core/mode_records.h"
#include "modes/mode_table.h"
#include "tx/schedule_steps.h"
#include "tx/slot_emitter.h"
#include "tx/tone_divisors.h"
#include "tx/tone_schedule.h"

namespace quelm {

namespace {

constexpr int kLeaderSlots = 650;
constexpr int kBreakSlots = 25;
constexpr int kBitSlots = 65;

void slots(int count, uint16_t divisor) {
  for (int i = 0; i < count; ++i) emitSlot(divisor);
}

}  // namespace

void sendVisHeader(int modeIndex) {
  EmitterState& e = transmitter().emitter;
  e.slotLength = modeDescriptor(0).pixelTime;
  slots(kLeaderSlots, kToneLeader);
  slots(kBreakSlots, kToneSync);
  slots(kLeaderSlots, kToneLeader);
  slots(kBitSlots, kToneSync);
  const uint8_t code = visEntry(modeIndex).visCode;
  // A code of 5 goes out as one, zero, one and five zeros. No parity is worked out here: the
  // eighth bit is sent as the table holds it.
  for (int bit = 0; bit < 8; ++bit) slots(kBitSlots, (code >> bit) & 1 ? kToneVisOne : kToneVisZero);
  slots(kBitSlots, kToneSync);
  e.slotLength = modeDescriptor(modeIndex).pixelTime;
}

void sendPicture(int modeIndex) {
  const ModeDescriptor& mode = modeDescriptor(modeIndex);
  ScheduleState& s = transmitter().schedule;
  s.mode = modeIndex;
  s.xStep = mode.pixelCount < 300 ? 2 : 1;
  // 128 lines give a step of 2, every second TX row; 129 give a step of 1.
  s.lineStep = mode.lineCount <= 128 ? 2 : 1;
  s.txRow = 0;
  s.column = 0;
  // Cleared before the first sync, so that a stop there does not restore a row that was never
  // scanned.
  s.rowScanned = false;
  if (s.standardLines)
    sendStandardVisHeader(modeIndex);
  else
    sendVisHeader(modeIndex);
  switch (mode.scanType) {
    case kScanLuminance:
      if (s.standardLines && modeIndex >= 16 && modeLinePeriod(modeIndex).publishedMs > 0)
        sendStandardRobotMonochrome(modeIndex);
      else
        sendLuminance(mode);
      break;
    case kScanRgb:
      // SC-2 30, 60 and 120 send red and blue, or green, at another rate: they keep the own line.
      if (s.standardLines && modeIndex == 10)
        sendStandardSc2(modeIndex);
      else
        sendSc2(mode);
      break;
    case kScanMartin: sendMartin(mode); break;
    case kScanScottie: s.standardLines ? sendStandardScottie(modeIndex) : sendScottie(mode); break;
    case kScanRobotAlt:
    case kScanRobotBoth:
      if (s.standardLines && modeLinePeriod(modeIndex).publishedMs > 0)
        sendStandardRobot(modeIndex);
      else
        sendRobotColour(mode);
      break;
    case kScanPd: sendPd(modeIndex); break;
    default: break;  // SC-1 colour: the VIS header only
  }
}

}  // namespace quelm
