// The program's one way out.
#pragma once

namespace quelm {

// Stops reception, frees the picture store, saves the configuration when it changed, restores
// the screen and ends the program with code 0. Called again while it runs (from a window it
// shows), it only ends the program.
[[noreturn]] void exitStation();

}  // namespace quelm
