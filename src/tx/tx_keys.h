// The keyboard during a transmission, polled once a line from the sync state: stop, repeat and
// F-Run keys.
#pragma once

namespace quelm {

// Takes one waiting key, if any; nonzero when the picture must stop. Sets txKeyResult.
int pollTxKeys();

}  // namespace quelm
