// The frequency offset the receiver has measured (on_air = standard), shown while it receives:
// a small tag in the mode field's colours at the foot of the scope area, below anything a scope
// draws.
#pragma once

namespace quelm {

// Draws the tag when the offset shown (to the hertz) is not the one measured.
void showFrequencyOffset();
// The tag's place was drawn over (a scope frame): the next pass draws it again.
void forgetFrequencyOffset();
// Reception has stopped: the tag goes.
void clearFrequencyOffset();

}  // namespace quelm
