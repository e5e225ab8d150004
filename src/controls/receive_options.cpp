/*
 * Keeps one shared set of receive options, handed out by reference.
 */
#include "controls/receive_options.h"

namespace quelm {

namespace {

ReceiveOptions options;

}  // namespace

ReceiveOptions& receiveOptions() { return options; }

void resetReceiveOptions() { options = ReceiveOptions{}; }

}  // namespace quelm
