// The main key loop and the key helpers it shares with the other screens.
#pragma once

#include <cstdint>

namespace quelm {

// Bits of extendedKeyPreDispatch's result.
inline constexpr int kFunctionKeyCommand = 1;
inline constexpr int kZoomKey = 2;

// Waits for keys and hands them on, for the rest of the run.
[[noreturn]] void mainKeyLoop();
// One pass of the main loop: waits for one key and acts on it.
void mainKeyStep();

// T transmits once, H holds, R receives; every other key is ignored.
void stationKey(uint8_t key);
// Acts on Alt-F1, Alt-I, Alt-W and Alt-X; tells which scan codes are function-key commands.
int extendedKeyPreDispatch(uint8_t scan);
// 1 when a sub-screen must close because the key belongs to the main loop (pushed back).
int subScreenKeyFilter(uint8_t key);

// " Exit to DOS ? " at (100, 300); leaves through the exit path on Yes.
void askExitToDos();

}  // namespace quelm
