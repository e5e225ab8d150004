// The station's command line: [header] [#VESA_MODE], or callsign #VESA_MODE.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quelm {

struct CommandLine {
  std::array<char, 33> headerText{};  // up to 32 characters and a zero
  uint16_t requestedVesaMode = 0;     // 0: choose automatically
  std::string refusal;                // empty when the line is usable, else the text to print
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace quelm
