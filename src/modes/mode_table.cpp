#include "modes/mode_table.h"

#include "core/station_config.h"

namespace quelm {

const char* modeName(int m) { return kModeNames[m]; }

ModeDescriptor& modeDescriptor(int m) { return configRecord().modeTable[static_cast<std::size_t>(m)]; }

const VisEntry& visEntry(int m) { return kVisTable[m]; }

void resetModeTable() { configRecord().modeTable = kDefaultModeTable; }

}  // namespace quelm
