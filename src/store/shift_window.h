// The half-size copy into a picture window, placed by the operator with a movable frame.
#pragma once

#include "platform/dos_file.h"
#include "store/xms.h"

namespace quelm {

// Where the half-size copy takes its picture from.
inline constexpr int kShiftFromOtherWindow = 1;
inline constexpr int kShiftFromIconFile = 2;  // an open icon file positioned at its picture
inline constexpr int kShiftFromBlock = 3;     // a picture block of the received-pictures stack

void ShiftWindowCopy(int source, bool toRx, platform::DosFile* file, XmsHandle block);

}  // namespace quelm
