/*
 * Joins the pushed-back key and the platform's keyboard bytes into one stream, and lets an
 * installed poll run while a caller waits. The slot is looked at first, so a pushed-back key is
 * read before later keyboard bytes. readKey() alone blocks without polling; waitKey() and
 * waitDialogKey() poll.
 */
#include "core/key_input.h"

#include <optional>
#include <utility>

#include "core/station_state.h"
#include "platform/idle.h"
#include "platform/keyboard.h"

namespace quelm {

namespace {

std::optional<uint8_t> pushedKey;
void (*installedPoll)() = nullptr;
void (*breakExit)() = nullptr;

}  // namespace

int keyWaiting() {
  if (pushedKey) return 1;
  if (!platform::keyByteWaiting()) platform::pumpEvents();
  return platform::keyByteWaiting() ? 1 : 0;
}

uint8_t readKey() {
  if (pushedKey) {
    uint8_t key = *pushedKey;
    pushedKey.reset();
    return key;
  }
  for (;;) {
    if (auto key = platform::takeKeyByte()) return *key;
    platform::idleWait();
  }
}

void pushBackKey(uint8_t key) {
  if (!pushedKey) pushedKey = key;
}

uint8_t waitKey() {
  while (!keyWaiting()) {
    receivePoll();
    // The poll may take a while, so the keyboard is checked again: sleeping with a key already
    // waiting would delay it.
    if (!keyWaiting()) platform::idleWait();
  }
  return readKey();
}

int keyReleased() {
  platform::pumpEvents();
  return platform::lastKeyEventWasRelease() ? 1 : 0;
}

void waitForKeyRelease() {
  while (!keyReleased()) {
    receivePoll();
    if (!keyReleased()) platform::idleWait();
  }
}

// The exchange clears breakExit before calling it, so a dialog opened by the exit path cannot
// start that path again.
uint8_t waitDialogKey() {
  const uint8_t key = waitKey();
  // The exit path runs once: a window it shows itself (a failed save) waits for an ordinary key.
  if (station().breakPressed && breakExit) std::exchange(breakExit, nullptr)();
  return key;
}

void setReceivePoll(void (*poll)()) { installedPoll = poll; }

void receivePoll() {
  if (installedPoll) installedPoll();
}

void setBreakExit(void (*exit)()) { breakExit = exit; }

void resetKeyInput() { pushedKey.reset(); }

}  // namespace quelm
