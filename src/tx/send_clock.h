// The clock a mode is sent on: the correction the transmit output maps the mode's timer counts
// to audio time with (its per-mode correction with on_air standard, else the common one).
#pragma once

namespace quelm {

double sendClockPpm(int mode);
// Timer counts in a millisecond of audio while `mode` is sent.
double sendCountsPerMs(int mode);

}  // namespace quelm
