// The station keys and the key helpers that the main loop shares with every sub-screen: T, H
// and R, the extended keys acted on before a screen sees them, and the keys that close a
// sub-screen. The function-key commands and the text editor live above this floor; start-up
// hands them down.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr uint8_t kMainHelpCode = 0x7F;

// Bits of extendedKeyPreDispatch's result.
inline constexpr int kFunctionKeyCommand = 1;
inline constexpr int kZoomKey = 2;

// T transmits once, H holds, R receives; every other key is ignored.
void stationKey(uint8_t key);
// Acts on Alt-F1, Alt-I, Alt-W and Alt-X; tells which scan codes are function-key commands.
int extendedKeyPreDispatch(uint8_t scan);
// 1 when a sub-screen must close because the key belongs to the main loop (pushed back).
int subScreenKeyFilter(uint8_t key);

// " Exit to DOS ? " at (100, 300); leaves through the exit path on Yes.
void askExitToDos();

// The function-key commands (0x7F: the main help window) and the text editor (its scan code),
// handed down at start-up; until then they do nothing.
void setFunctionKeyCommand(void (*command)(uint8_t scanCode));
void setTextEditor(void (*editor)(uint8_t scanCode));
// Carries out the command of one extended key through what start-up handed down.
void runFunctionKeyCommand(uint8_t scanCode);

}  // namespace quelm
