#include "rx/receive_control.h"

namespace quelm {

// Reception on screen is not built yet: the receiver neither starts nor draws.
void startReceiver() {}
void stopReceiver() {}
void receiverForeground() {}

}  // namespace quelm
