// Short mode names for the command line (M1, S1, R36, SC2-180, ...).
#pragma once

#include <string>

namespace quelm {

// The short name of mode m.
const char* modeShortName(int m);

// A mode number or a short name (case-insensitive) of a mode the station knows under the present
// setting; -1 when it names no such mode.
int parseModeArgument(const std::string& text);

}  // namespace quelm
