/*
 * Keeps the program's one shared counter, which a reset takes back to zero.
 */
#include "platform/virtual_counter.h"

namespace quelm::platform {

namespace {
VirtualCounter counter;
}

VirtualCounter& virtualCounter() { return counter; }

void resetVirtualCounter() { counter = VirtualCounter{}; }

}  // namespace quelm::platform
