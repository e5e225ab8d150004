// The main key loop: every key the station reads outside its sub-screens.
#pragma once

namespace quelm {

// Waits for keys and hands them on, for the rest of the run.
[[noreturn]] void mainKeyLoop();
// One pass of the main loop: waits for one key and acts on it.
void mainKeyStep();

}  // namespace quelm
