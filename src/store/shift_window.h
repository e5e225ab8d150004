// The half-size copy into a picture window, placed by the operator.
#pragma once

namespace quelm {

// source 1: the other picture window, 2: an open icon file at its picture, 3: a picture block.
void ShiftWindowCopy(int source, bool toRx, const void* fileOrHandle);

}  // namespace quelm
