// The program's entry: the checks, the screen and the station set up, then the main loop.
#pragma once

namespace quelm {

// Checks the command line and the machine, sets the screen up, loads the configuration and
// runs the main key loop; returns only the exit code of a refusal. `readyToStart`, when given,
// runs once every check has passed, before the screen is set; false ends the program with exit
// code 1 (what it refuses for, it says itself).
int stationMain(int argc, const char* const* argv, bool (*readyToStart)() = nullptr);

// Timer, handlers, working copies and the main screen.
void initialiseStation();

// Asks for the station callsign on a first start.
void firstStartCallsignPrompt();

}  // namespace quelm
