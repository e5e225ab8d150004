// The black-and-white modes (SC-1 8s, 16s, 32s and Robot 8s to 36s): a sync state, then one
// luminance scan. Robot pictures start below TX row 13.
#include "tx/progress_marker.h"
#include "tx/schedule_steps.h"
#include "tx/tone_divisors.h"

namespace quelm {

namespace {

bool isRobot(int modeIndex) { return modeIndex >= 16; }

// The sync state of one line: its tone changes by mode.
bool lumaSync(const ModeDescriptor& mode, int modeIndex, uint16_t markedRow) {
  const uint16_t porch = mode.porchSlot;
  if (isRobot(modeIndex))
    return syncState(mode, mode.syncSlots, kToneSync, {{porch, kToneBlack}}, markedRow, true);
  const uint16_t lead = modeIndex == 4 ? 2 : 4;
  return syncState(mode, mode.syncSlots, kToneBlack,
                   {{lead, kToneSync}, {porch, kToneLeader}, {static_cast<uint16_t>(porch + lead), kToneBlack}},
                   markedRow, true);
}

}  // namespace

void sendLuminance(const ModeDescriptor& mode) {
  ScheduleState& s = transmitter().schedule;
  TxRows& r = s.rows;
  const int modeIndex = s.mode;
  const uint16_t firstRow = isRobot(modeIndex) ? 13 : 0;
  const uint16_t stretch = stretchColumnOf(mode);
  for (s.txRow = firstRow;;) {
    s.column = 0;
    lumaSync(mode, modeIndex, s.txRow);
    if (!beginNextRow(mode)) return;
    for (s.column = 0; s.column < kTxColumns; s.column = static_cast<uint16_t>(s.column + s.xStep)) {
      stretchAt(stretch);
      const TxPixel p = txPixel(s.column);
      keepPixel(r.shownRed, r.shownGreen, r.shownBlue, s.column, p);
      pixelSlot(luminance(p));
      markPixel(static_cast<uint16_t>(firstRow + s.lineStep));
    }
  }
}

}  // namespace quelm
