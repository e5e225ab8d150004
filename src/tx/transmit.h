// Sending the TX window: keying, the header label, the tone schedule and the stop keys.
#pragma once

namespace quelm {

// Sends the TX window in the current mode, once or, when the operator asks for it, again and
// again; returns the key letter that tells the main loop what follows ("r" resume reception,
// "x" back to the state before, anything else hold).
char transmit();

}  // namespace quelm
