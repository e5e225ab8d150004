#include "tx/transmit.h"

namespace quelm {

// The transmitter is not built yet: nothing is sent.
char transmit() { return 'x'; }

}  // namespace quelm
