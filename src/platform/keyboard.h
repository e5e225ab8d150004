// The keyboard as the station reads it: a queue of DOS key bytes (a plain key is its
// character code, an extended key is 0 followed by its PC scan code), the key-release test,
// and Ctrl-Break. Desktop key events and scripted keys both arrive here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

union SDL_Event;

namespace quelm::platform {

// PC scan codes of the extended keys the station uses.
namespace scan {
inline constexpr uint8_t kF1 = 0x3B;        // F1 to F10: 0x3B to 0x44
inline constexpr uint8_t kShiftF1 = 0x54;   // Shift-F1 to Shift-F10: 0x54 to 0x5D
inline constexpr uint8_t kCtrlF1 = 0x5E;    // Ctrl-F1 to Ctrl-F10: 0x5E to 0x67
inline constexpr uint8_t kAltF1 = 0x68;     // Alt-F1 to Alt-F10: 0x68 to 0x71
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kPadMinus = 0x4A, kLeft = 0x4B,
                         kPad5 = 0x4C, kRight = 0x4D, kPadPlus = 0x4E, kEnd = 0x4F, kDown = 0x50,
                         kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
inline constexpr uint8_t kShiftTab = 0x0F;
inline constexpr uint8_t kAltX = 0x2D;
}  // namespace scan

// The scan code that Alt with a letter ('a' to 'z') gives.
uint8_t altLetterScan(char letter);

// Appends key bytes as one key press (a release follows at once, as with a tap).
void pressKey(std::initializer_list<uint8_t> bytes);

// True when a key byte can be read.
bool keyByteWaiting();
// The next key byte, if any.
std::optional<uint8_t> takeKeyByte();

// True when the last key event seen was a release.
bool lastKeyEventWasRelease();

// Called when Ctrl-Break is pressed (the station's break handler).
void setBreakHandler(void (*handler)());
// Ctrl-Break pressed: the break handler runs, and the empty key (0, 0) goes into the queue, as
// the PC's BIOS puts it there.
void pressCtrlBreak();

// Translates one SDL event into key bytes (key presses, releases, Ctrl+Pause, window close).
// Returns true when the event was a keyboard or window-close event.
bool handleKeyboardEvent(const SDL_Event& event);

// Clears the queue, the release state and the break handler.
void resetKeyboard();

}  // namespace quelm::platform
