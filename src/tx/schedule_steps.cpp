/*
 * Reads TX-window pixels, keeps them in working rows and turns them into emitter slots, with the
 * schedule and emitter state shared between the steps. A slot lasts whatever slotLength was set
 * last, so the sync states and beginScan set it before their slots go out. The sync and separator
 * states advance the column counter from where it stands, and no step here sets it back.
 */
#include "tx/schedule_steps.h"

#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "tx/progress_marker.h"
#include "tx/slot_emitter.h"
#include "tx/tone_divisors.h"
#include "tx/tx_keys.h"

namespace quelm {

namespace {

constexpr uint16_t kPollSlot = 3;

ScheduleState& schedule() { return transmitter().schedule; }

}  // namespace

TxPixel txPixel(uint16_t x) { return txPixel(x, schedule().txRow); }

TxPixel txPixel(uint16_t x, uint16_t row) {
  const uint32_t c = GetPixel(windowColumn(kTxWindowX, x), pictureScreenRow(row));
  return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
}

// The weights add to 10, so white gives 2550 / 10 = 255 and the result fits a byte.
uint8_t luminance(const TxPixel& p) { return static_cast<uint8_t>((3u * p.r + 6u * p.g + p.b) / 10u); }

void keepValue(TxRow& row, uint16_t x, uint8_t value) {
  row[x] = value;
  if (x == kLastColumn) row[x + 1] = value;
}

void keepPixel(TxRow& red, TxRow& green, TxRow& blue, uint16_t x, const TxPixel& p) {
  keepValue(red, x, p.r);
  keepValue(green, x, p.g);
  keepValue(blue, x, p.b);
}

void pixelSlot(uint8_t value) { emitSlot(toneDivisors[value]); }

void beginScan(const ModeDescriptor& mode) { transmitter().emitter.slotLength = mode.pixelTime; }

bool beginNextRow(const ModeDescriptor& mode) {
  ScheduleState& s = schedule();
  s.txRow = static_cast<uint16_t>(s.txRow + s.lineStep);
  if (s.txRow >= 255) {
    // From row 254 a step of 2 gives 256, which ends the picture and restores row 254. An aborted
    // row plus the step is still at least kAbortedRow, so the row abandonPicture has dealt with is
    // left alone.
    if (s.txRow < kAbortedRow) restoreRow(static_cast<uint16_t>(s.txRow - s.lineStep), s.xStep);
    return false;
  }
  s.rowScanned = true;
  beginScan(mode);
  return true;
}

uint16_t stretchColumnOf(const ModeDescriptor& mode) {
  return static_cast<uint16_t>(schedule().xStep == 2 ? 2 * mode.stretchColumn : mode.stretchColumn);
}

void stretchAt(uint16_t stretchColumn) {
  // Tested for equality because a later column would otherwise add a further count at each call.
  if (schedule().column == stretchColumn) ++transmitter().emitter.slotLength;
}

bool syncState(const ModeDescriptor& mode, uint16_t slots, uint16_t tone, std::initializer_list<ToneChange> changes,
               uint16_t markedRow, bool completeOnStop) {
  ScheduleState& s = schedule();
  transmitter().emitter.slotLength = mode.syncSlotTime;
  bool stopped = false;
  for (;;) {
    emitSlot(tone);
    ++s.column;
    // The poll replaces both tests below, so a tone change listed after slot 3 has no effect and a
    // state of 3 slots runs to 4.
    if (s.column == kPollSlot) {
      if (pollTxKeys()) {
        abandonPicture(markedRow);
        stopped = true;
        if (!completeOnStop) return true;
      }
      continue;
    }
    for (const ToneChange& c : changes)
      if (s.column == c.after) tone = c.tone;
    if (s.column >= slots) return stopped;
  }
}

void separatorState(const ModeDescriptor& mode, uint16_t slots, uint16_t tone, ToneChange change) {
  ScheduleState& s = schedule();
  transmitter().emitter.slotLength = mode.syncSlotTime;
  for (;;) {
    emitSlot(tone);
    ++s.column;
    if (s.column == change.after) tone = change.tone;
    if (s.column >= slots) return;
  }
}

void abandonPicture(uint16_t markedRow) {
  ScheduleState& s = schedule();
  if (s.rowScanned) restoreRow(markedRow, s.xStep);
  s.txRow = kAbortedRow;
}

}  // namespace quelm
