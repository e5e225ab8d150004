// One SSTV mode's timing, geometry and line-decoder parameters: the packed 29-byte record
// kept in mode_def.cfg. Durations are in timer counts (1/2,386,360 s).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quelm {

struct ModeDescriptor {
  static constexpr std::size_t kSize = 29;

  uint16_t pixelTime = 0;
  uint16_t stretchColumn = 0;
  uint16_t syncSlotTime = 0;
  uint16_t lineCount = 0;
  uint16_t pixelCount = 0;
  uint8_t scanType = 0;
  uint8_t halfWidth = 0;
  uint8_t syncSlots = 0;
  uint8_t porchSlot = 0;
  uint8_t minSyncSamples = 0;
  uint8_t forceFreeRun = 0;
  uint8_t periodCorrection = 0;
  uint8_t syncPhaseGain = 0;
  uint8_t stateAfterSync = 0;
  uint16_t counterAfterSync = 0;
  uint8_t gapAfterSync = 0;
  uint16_t searchLineSamples = 0;
  uint8_t separatorSlots = 0;
  uint8_t halfRateRedBlue = 0;
  uint8_t doubleGreen = 0;
  uint8_t syncWindow = 0;
  uint8_t syncUsesFiltered = 0;

  bool operator==(const ModeDescriptor&) const = default;
};

// Field-by-field little-endian conversion to and from the 29 stored bytes.
ModeDescriptor readModeDescriptor(const uint8_t* bytes);
void writeModeDescriptor(const ModeDescriptor& mode, uint8_t* bytes);

// Durations derived from the record: one channel scan, and the line gap (inline: the receiver
// asks for the scan's at every sample of a PD scan).
inline uint32_t scanCounts(const ModeDescriptor& m) {
  return static_cast<uint32_t>(m.pixelCount) * (m.pixelTime + 1u) - m.stretchColumn;
}
inline uint32_t gapCounts(const ModeDescriptor& m) { return static_cast<uint32_t>(m.syncSlots) * m.syncSlotTime; }

}  // namespace quelm
