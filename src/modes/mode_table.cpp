/*
 * Looks up names and VIS entries, using the further modes' table from number 27.
 */
#include "modes/mode_table.h"

#include "modes/further_modes.h"

namespace quelm {

const char* modeName(int m) { return isFurtherMode(m) ? furtherMode(m).name : kModeNames[m]; }

const VisEntry& visEntry(int m) { return isFurtherMode(m) ? furtherMode(m).vis : kVisTable[m]; }

}  // namespace quelm
