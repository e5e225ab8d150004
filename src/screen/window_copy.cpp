#include "screen/window_copy.h"

namespace quelm {

// Copies, snapshots and zoom are not built yet: nothing changes.
void copyWindow(int, int) {}
void snapshotScreen(int) {}
void zoomWindow(int) {}

}  // namespace quelm
