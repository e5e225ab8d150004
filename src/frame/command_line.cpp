/*
 * Turns the program arguments into header text and a video mode, or into a refusal text that the
 * caller must check first.
 */
#include "frame/command_line.h"

#include <cctype>
#include <cstring>

namespace quelm {

namespace {

constexpr char kBel = 7;

// Leading decimal digits; none give 0.
unsigned leadingNumber(const char* text) {
  // The bound stops after six digits at most, so a long number cannot overflow.
  unsigned value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)) && value < 100000; ++text) value = value * 10 + (*text - '0');
  return value;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  const int args = argc - 1;
  if (args > 2) {
    line.refusal = std::string(1, kBel) + "\nInvoke: QUELM [header] [#VESA_MODE]";
    return line;
  }
  // The array is zeroed and one longer than the copy, so a 32-character header stays terminated.
  if (args >= 1 && argv[1][0] != '#') std::strncpy(line.headerText.data(), argv[1], 32);

  const char* modeText = nullptr;
  if (args == 2) {
    if (argv[2][0] != '#') {
      line.refusal = std::string(1, kBel) + "\nInvoke: QUELM callsign #VESA_MODE";
      return line;
    }
    modeText = argv[2] + 1;
  } else if (args == 1 && argv[1][0] == '#') {
    modeText = argv[1] + 1;
  }
  if (modeText) {
    const unsigned mode = leadingNumber(modeText);
    // A bare "#" yields 0 and is refused here too.
    if (mode != 272 && mode != 273 && mode != 274) {
      line.refusal = std::string(1, kBel) + "\nInvalid VESA_MODE";
      return line;
    }
    line.requestedVesaMode = static_cast<uint16_t>(mode);
  }
  return line;
}

}  // namespace quelm
