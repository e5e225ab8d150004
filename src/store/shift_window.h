// The half-size copy into a picture window, placed by the operator with a movable frame: the
// other picture window, an icon file or a picture block of the received-pictures stack is
// reduced to 159 x 128 pixels and written with its top-left corner at the frame's.
#pragma once

#include "core/xms.h"
#include "platform/dos_file.h"

namespace quelm {

// Where the half-size copy takes its picture from.
inline constexpr int kShiftFromOtherWindow = 1;
inline constexpr int kShiftFromIconFile = 2;  // an open icon file positioned at its picture
inline constexpr int kShiftFromBlock = 3;     // a picture block of the received-pictures stack

// The frame starts in the middle of the target window (TX, or RX when `toRx`); the cursor
// keys, Page Up/Down and Home/End move it, "?" or F10 shows the help again, Return copies and
// Escape leaves without copying. Nothing is offered when the frame's pixels cannot be saved.
// A block's rows are taken when the window opens, so reception going on meanwhile cannot
// change the picture being copied.
void ShiftWindowCopy(int source, bool toRx, platform::DosFile* file, XmsHandle block);

}  // namespace quelm
