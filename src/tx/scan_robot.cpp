// Robot colour: sync, luminance, then a separator and a colour difference, alternating red and
// blue by line (Robot 12s, 36s) or both in turn (Robot 24s, 72s). Pictures start below TX row 13.
#include "modes/mode_table.h"
#include "tx/progress_marker.h"
#include "tx/schedule_steps.h"
#include "tx/tone_divisors.h"

namespace quelm {

namespace {

constexpr uint16_t kFirstRow = 13;

// The slot after which the separator's tone gives way to 1900 Hz.
uint16_t separatorChange(const ModeDescriptor& mode, int modeIndex) {
  const uint16_t half = mode.porchSlot / 2;
  if (modeIndex == 20) return half;
  if (modeIndex == 21) return static_cast<uint16_t>(half - 1);
  return static_cast<uint16_t>(half + 1);
}

// The colour difference of a pair of columns: 128 for grey, R-Y scaled by 10/14, B-Y by 10/18.
uint8_t differenceValue(uint8_t a, uint8_t y, bool blue) {
  const unsigned d = static_cast<unsigned>(a >= y ? a - y : y - a) * 10u / (blue ? 18u : 14u);
  if (a >= y) return static_cast<uint8_t>(128 + d >= 255 ? 255 : 128 + d);
  return static_cast<uint8_t>(d >= 128 ? 0 : 128 - d);
}

void differenceScan(const ModeDescriptor& mode, bool blue) {
  ScheduleState& s = transmitter().schedule;
  const TxRows& r = s.rows;
  const TxRow& c = blue ? r.shownBlue : r.shownRed;
  const uint16_t stretch = stretchColumnOf(mode) & ~1u;
  beginScan(mode);
  for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + 2 * s.xStep)) {
    const uint16_t x = s.column, partner = static_cast<uint16_t>(x + s.xStep);
    stretchAt(stretch);
    const uint8_t a = static_cast<uint8_t>((c[x] >> 1) + (c[partner] >> 1));
    const uint8_t y = static_cast<uint8_t>((r.lineGreen[x] >> 1) + (r.lineGreen[partner] >> 1));
    pixelSlot(differenceValue(a, y, blue));
  }
}

// The column counter after a difference scan, which the next state counts on from.
void carryColumn(int modeIndex, bool lastOfLine) {
  ScheduleState& s = transmitter().schedule;
  s.column = modeIndex == 20 || !lastOfLine ? 0 : static_cast<uint16_t>(s.column - kTxColumns);
}

}  // namespace

void sendRobotColour(const ModeDescriptor& mode) {
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const int modeIndex = s.mode;
  const bool alternating = mode.scanType == kScanRobotAlt;
  const ToneChange toGrey{separatorChange(mode, modeIndex), toneDivisors[128]};
  const uint16_t stretch = stretchColumnOf(mode);
  for (s.txRow = kFirstRow;;) {
    if (syncState(mode, mode.syncSlots, kToneSync, {{mode.porchSlot, kToneBlack}}, s.txRow)) return;
    if (!beginNextRow(mode)) return;
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      stretchAt(stretch);
      const TxPixel p = txPixel(s.column);
      const uint8_t y = luminance(p);
      keepValue(r.lineGreen, s.column, y);
      keepPixel(r.shownRed, r.shownGreen, r.shownBlue, s.column, p);
      pixelSlot(y);
      markPixel(static_cast<uint16_t>(kFirstRow + s.lineStep));
    }
    const bool blueFirst = alternating && (s.txRow & s.lineStep);
    s.column = 0;
    separatorState(mode, mode.separatorSlots, blueFirst ? kToneWhite : kToneBlack, toGrey);
    differenceScan(mode, blueFirst);
    carryColumn(modeIndex, alternating);
    if (alternating) continue;
    separatorState(mode, mode.separatorSlots, kToneWhite, toGrey);
    differenceScan(mode, true);
    carryColumn(modeIndex, true);
  }
}

}  // namespace quelm
