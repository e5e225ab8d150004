#include "screen/clock_calibration.h"

namespace quelm {

// The calibration is not built yet: it closes at once.
void calibrateClock() {}

}  // namespace quelm
