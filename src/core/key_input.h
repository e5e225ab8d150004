// Every key the station reads goes through one key wait and one push-back slot. The key wait
// keeps the receiver's foreground work going, so reception stays on screen in every dialog.
// That work lives above this floor; reception hands it down as the receive poll.
#pragma once

#include <cstdint>

namespace quelm {

inline constexpr uint8_t kKeyReturn = 13;
inline constexpr uint8_t kKeyCtrlReturn = 10;
inline constexpr uint8_t kKeyEscape = 27;
inline constexpr uint8_t kKeyTab = 9;
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyCtrlD = 4;

// Nonzero when a key can be read: the slot holds one, or the keyboard has one.
int keyWaiting();
// The next key byte: the pushed-back key, else the next keyboard byte (waiting for one).
uint8_t readKey();
// Puts a key into the empty slot; a slot already holding a key keeps it.
void pushBackKey(uint8_t key);
// Runs the receiver's foreground work until a key is waiting, then reads it.
uint8_t waitKey();
// Nonzero when the last key event was a release.
int keyReleased();
// Waits until the key held now is released, keeping reception going and sleeping on the event
// queue meanwhile.
void waitForKeyRelease();
// The key wait of dialogs and notice windows: waitKey(), and when Ctrl-Break was pressed the
// program ends through the exit path.
uint8_t waitDialogKey();

// The receiver's foreground work, run by the key wait and by every long operation between rows.
// Reception installs it when it starts; until then the poll does nothing.
void setReceivePoll(void (*poll)());
void receivePoll();

// The exit path, which lives above this floor; start-up hands it down for waitDialogKey().
void setBreakExit(void (*exit)());

// Empties the push-back slot.
void resetKeyInput();

}  // namespace quelm
