#include "modes/mode_table.h"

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

const char* modeName(int m) { return isFurtherMode(m) ? furtherMode(m).name : kModeNames[m]; }

ModeDescriptor& modeDescriptor(int m) {
  if (isFurtherMode(m)) return furtherWorking[static_cast<std::size_t>(m - kFurtherModeFirst)];
  return configRecord().modeTable[static_cast<std::size_t>(m)];
}

const VisEntry& visEntry(int m) { return isFurtherMode(m) ? furtherMode(m).vis : kVisTable[m]; }

void resetModeTable() {
  configRecord().modeTable = kDefaultModeTable;
  furtherWorking = furtherDefaults();
}

}  // namespace quelm
