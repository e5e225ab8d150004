/*
 * Routes a mode number to the record that holds its current timing, in the configuration or in a
 * local table. Records are returned by reference, so a caller's change takes effect at once.
 */
#include "core/mode_records.h"

#include <array>

#include "core/station_config.h"
#include "modes/further_modes.h"

namespace quelm {

namespace {

std::array<ModeDescriptor, kFurtherModeCount> furtherDefaults() {
  std::array<ModeDescriptor, kFurtherModeCount> table{};
  for (int k = 0; k < kFurtherModeCount; ++k) table[static_cast<std::size_t>(k)] = furtherMode(kFurtherModeFirst + k).descriptor;
  return table;
}

std::array<ModeDescriptor, kFurtherModeCount> furtherWorking = furtherDefaults();

}  // namespace

ModeDescriptor& modeDescriptor(int m) {
  if (isFurtherMode(m)) return furtherWorking[static_cast<std::size_t>(m - kFurtherModeFirst)];
  return configRecord().modeTable[static_cast<std::size_t>(m)];
}

void resetModeTable() {
  // This changes memory only; the file keeps its old table until saveConfig() runs.
  configRecord().modeTable = kDefaultModeTable;
  furtherWorking = furtherDefaults();
}

}  // namespace quelm
