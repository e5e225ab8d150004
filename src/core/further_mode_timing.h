// The clock calibration of the modes beyond the station's 27 as text: mode_def.cfg holds only the
// station's records, so the pixel time and stretch column the calibration gave a further mode are
// kept in QUELM.INI (further_mode_timing), as "PD120 453 380; PD90 1270 140".
#pragma once

#include <string>

namespace quelm {

// The further modes whose working timing differs from their table's, in that form; empty when
// none does.
std::string furtherModeTimingText();

// Gives the further modes named in `text` their timing. Entries that cannot be used (no PD mode,
// a value out of range) are left out and told in `error`; the others are taken.
void takeFurtherModeTiming(const std::string& text, std::string& error);

}  // namespace quelm
