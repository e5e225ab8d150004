// Where a picture of the loaded mode ends: the rows its lines fill, and the end of a
// transmission seen as the loss of its sync with only its last lines missing.
#pragma once

#include "rx/receiver_state.h"

namespace quelm {

// Rows of the window the mode's lines fill: one a line, two with line doubling, 256 at most; the
// lines of a mode of its own size.
int pictureRows(const Receiver& r);

// A picture has begun and lacks at most its last few lines. A sender's line count can fall a
// line or two short of the mode table's (a published Robot 36 sends 240 lines, the table counts
// 241), so a picture that waits for its sync there would never end in the silence after it.
bool pictureNearlyComplete(const Receiver& r);

// The line period has passed once more without a sync: after a few such periods, a picture
// nearly complete has ended (its end marker closes it on the stack) and the decoder waits for
// the next one. Returns true when it was ended.
bool endPictureWithoutSync();

}  // namespace quelm
