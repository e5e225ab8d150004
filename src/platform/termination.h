// Asked to end by the system (SIGTERM, SIGHUP) or Ctrl-C in the terminal (SIGINT): the request
// is noted in the signal handler and carried out at the next poll point on the main thread, so
// the station leaves through its exit path and keeps its settings.
#pragma once

namespace quelm::platform {

// From now on the three signals call `leave` at the next poll point.
void onTerminationSignal(void (*leave)());

// Calls the handler when a signal has come in; the poll points call it.
void checkTermination();

}  // namespace quelm::platform
