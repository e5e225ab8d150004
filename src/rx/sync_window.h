// The sliding sum over the last syncWindow levels, shared by the lock search and the mode
// search: it peaks where the window has just covered a whole sync pulse.
#pragma once

#include <cstdint>

namespace quelm {

void updateSyncWindow(uint16_t level);

}  // namespace quelm
