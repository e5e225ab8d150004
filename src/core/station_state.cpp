/*
 * Holds the program's single StationState, which callers read and change through a reference.
 */
#include "core/station_state.h"

namespace quelm {

namespace {
StationState state;
}

StationState& station() { return state; }

void resetStationState() { state = StationState{}; }

}  // namespace quelm
