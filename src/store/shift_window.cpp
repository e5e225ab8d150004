#include "store/shift_window.h"

namespace quelm {

// The shift window is not built yet: nothing is copied.
void ShiftWindowCopy(int, bool, platform::DosFile*, XmsHandle) {}

}  // namespace quelm
