/*
 * Converts a mode's record between its struct and its packed bytes. The offsets are written out in
 * both functions, so a field that moves must move in both, or saved records are read back wrongly.
 */
#include "modes/mode_descriptor.h"

namespace quelm {

namespace {

// The low byte comes first: 0xAA, 0x02 gives 682.
uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void putWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

// The caller must supply 29 readable bytes, as offsets up to 28 are read without a check.
ModeDescriptor readModeDescriptor(const uint8_t* b) {
  ModeDescriptor m;
  m.pixelTime = word(b + 0);
  m.stretchColumn = word(b + 2);
  m.syncSlotTime = word(b + 4);
  m.lineCount = word(b + 6);
  m.pixelCount = word(b + 8);
  m.scanType = b[10];
  m.halfWidth = b[11];
  m.syncSlots = b[12];
  m.porchSlot = b[13];
  m.minSyncSamples = b[14];
  m.forceFreeRun = b[15];
  m.periodCorrection = b[16];
  m.syncPhaseGain = b[17];
  m.stateAfterSync = b[18];
  // This word starts at an odd offset; putting it together from single bytes avoids any need for
  // alignment.
  m.counterAfterSync = word(b + 19);
  m.gapAfterSync = b[21];
  m.searchLineSamples = word(b + 22);
  m.separatorSlots = b[24];
  m.halfRateRedBlue = b[25];
  m.doubleGreen = b[26];
  m.syncWindow = b[27];
  m.syncUsesFiltered = b[28];
  return m;
}

void writeModeDescriptor(const ModeDescriptor& m, uint8_t* b) {
  putWord(b + 0, m.pixelTime);
  putWord(b + 2, m.stretchColumn);
  putWord(b + 4, m.syncSlotTime);
  putWord(b + 6, m.lineCount);
  putWord(b + 8, m.pixelCount);
  b[10] = m.scanType;
  b[11] = m.halfWidth;
  b[12] = m.syncSlots;
  b[13] = m.porchSlot;
  b[14] = m.minSyncSamples;
  b[15] = m.forceFreeRun;
  b[16] = m.periodCorrection;
  b[17] = m.syncPhaseGain;
  b[18] = m.stateAfterSync;
  putWord(b + 19, m.counterAfterSync);
  b[21] = m.gapAfterSync;
  putWord(b + 22, m.searchLineSamples);
  b[24] = m.separatorSlots;
  b[25] = m.halfRateRedBlue;
  b[26] = m.doubleGreen;
  b[27] = m.syncWindow;
  b[28] = m.syncUsesFiltered;
}

}  // namespace quelm
