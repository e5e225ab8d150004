// Installing the receiver's two handlers on the PC: the edge handler on the configured serial
// port's interrupt line, the tick handler on vector 8 (chaining to the previous handler).
#pragma once

#include "platform/receive_poll.h"

namespace quelm {

// Programs the configured UART for reception, saves the line's vector and vector 8, installs
// edgeInterrupt (measurementInterrupt for the frequency-measuring input) and tickInterrupt and
// unmasks the line.
void connectReceiveInterrupts(platform::Demodulator demodulator = platform::Demodulator::EdgeTiming);
// Masks the line again and restores both vectors.
void disconnectReceiveInterrupts();

}  // namespace quelm
