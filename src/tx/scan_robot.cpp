// Robot colour: sync, luminance, then a separator and a colour difference, alternating red and
// blue by line (Robot 12s, 36s) or both in turn (Robot 24s, 72s). Pictures start below TX row 13.
//
// On today's stations' terms (standard lines) luminance takes the published weights and the
// colour differences the published scale, rounded; in Robot 12s and 36s each difference is the
// mean over its line and the other line of the pair (the red line and the blue line after it),
// which both lines are shown with. Studio levels squeeze luminance into 16 to 235 and the
// differences into 16 to 240.
#include <cmath>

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

uint8_t standardLuminance(const TxPixel& p) { return static_cast<uint8_t>((299u * p.r + 587u * p.g + 114u * p.b + 500u) / 1000u); }

// The standard colour difference of the columns x and x + xStep of the row being sent (as kept
// from the screen before the progress marker went over it) and, when `pairRow` is given, of that
// row too: 128 + (R - Y) / 1.402 or 128 + (B - Y) / 1.772, rounded.
uint8_t standardDifference(uint16_t x, const uint16_t* pairRow, bool blue) {
  const ScheduleState& s = transmitter().schedule;
  const uint16_t partner = static_cast<uint16_t>(x + s.xStep > kLastColumn ? kLastColumn : x + s.xStep);
  int difference = 0, count = 0;
  auto add = [&](const TxPixel& p) {
    difference += 1000 * (blue ? p.b : p.r) - (299 * p.r + 587 * p.g + 114 * p.b);
    ++count;
  };
  for (uint16_t column : {x, partner}) {
    add({s.rows.shownRed[column], s.rows.shownGreen[column], s.rows.shownBlue[column]});
    if (pairRow) add(txPixel(column, *pairRow));
  }
  const double value = 128 + difference / (1000.0 * count * (blue ? 1.772 : 1.402));
  return static_cast<uint8_t>(std::lround(value < 0 ? 0 : value > 255 ? 255 : value));
}

uint8_t studioLuminance(uint8_t y) { return static_cast<uint8_t>(16 + (y * 219 + 127) / 255); }
uint8_t studioDifference(uint8_t d) { return static_cast<uint8_t>(128 + ((d - 128) * 224 + (d >= 128 ? 127 : -127)) / 255); }

void differenceScan(const ModeDescriptor& mode, bool blue, bool alternating) {
  ScheduleState& s = transmitter().schedule;
  const TxRows& r = s.rows;
  const TxRow& c = blue ? r.shownBlue : r.shownRed;
  const uint16_t stretch = stretchColumnOf(mode) & ~1u;
  // The other line of the pair: after the red line, before the blue one.
  const uint16_t pairRow = static_cast<uint16_t>(blue ? s.txRow - s.lineStep : s.txRow + s.lineStep);
  beginScan(mode);
  for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + 2 * s.xStep)) {
    const uint16_t x = s.column, partner = static_cast<uint16_t>(x + s.xStep);
    stretchAt(stretch);
    uint8_t value;
    if (!s.standardLines) {
      const uint8_t a = static_cast<uint8_t>((c[x] >> 1) + (c[partner] >> 1));
      const uint8_t y = static_cast<uint8_t>((r.lineGreen[x] >> 1) + (r.lineGreen[partner] >> 1));
      value = differenceValue(a, y, blue);
    } else {
      value = standardDifference(x, alternating ? &pairRow : nullptr, blue);
    }
    pixelSlot(s.studioLevels ? studioDifference(value) : value);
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
      const uint8_t y = s.standardLines ? standardLuminance(p) : luminance(p);
      keepValue(r.lineGreen, s.column, y);
      keepPixel(r.shownRed, r.shownGreen, r.shownBlue, s.column, p);
      pixelSlot(s.studioLevels ? studioLuminance(y) : y);
      markPixel(static_cast<uint16_t>(kFirstRow + s.lineStep));
    }
    const bool blueFirst = alternating && (s.txRow & s.lineStep);
    s.column = 0;
    separatorState(mode, mode.separatorSlots, blueFirst ? kToneWhite : kToneBlack, toGrey);
    differenceScan(mode, blueFirst, alternating);
    carryColumn(modeIndex, alternating);
    if (alternating) continue;
    separatorState(mode, mode.separatorSlots, kToneWhite, toGrey);
    differenceScan(mode, true, false);
    carryColumn(modeIndex, true);
  }
}

}  // namespace quelm
