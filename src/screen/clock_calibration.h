// The PC-clock calibration of the mode timing.
#pragma once

namespace quelm {

// The F1 command when the station is not receiving.
void calibrateClock();

}  // namespace quelm
