// The current mode when it is one of the modes beyond the station's 27, and those modes' clock
// calibration: mode_def.cfg holds only the station's 27, so QUELM.INI keeps them
// (current_further_mode, further_mode_timing), with on_air = standard.
#pragma once

namespace quelm {

// At the start, after mode_def.cfg is read: a further mode named in QUELM.INI becomes the
// current mode (a name that is none is told on standard error and left alone), and the further
// modes take their calibrated timing.
void takeFurtherModeSetting();

// At exit: QUELM.INI is given the current mode when it is a further mode, or an empty value when
// it was one at the start and is no longer, and the further modes' timing when it changed; a
// failure is told on standard error.
void keepFurtherModeSetting();

}  // namespace quelm
