// The receive switches on the function-key bar: F3 (F-Run) and F4 (VIS), each with its lamp.
#pragma once

namespace quelm {

// F3: while receiving the receiver's free-run key; otherwise F-Run on, or off unless the current
// mode runs free always.
void freeRunSwitch();
// F4: the VIS switch on or off.
void visSwitch();

}  // namespace quelm
