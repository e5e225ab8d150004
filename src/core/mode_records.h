// The working records of the modes the running station times its scans by: the 27 inside the
// configuration record, as mode_def.cfg stores them, and a working copy of the further modes'
// table, never saved.
#pragma once

#include "modes/mode_descriptor.h"

namespace quelm {

// The working record of mode m (m may be a further mode).
ModeDescriptor& modeDescriptor(int m);

// Copies the default records over the working table and the further modes' working copies.
void resetModeTable();

}  // namespace quelm
