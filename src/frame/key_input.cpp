/*
 * Delivers key bytes from the platform queue, with a one-byte push-back slot ahead of it. waitKey
 * keeps the receiver working while it waits, whereas readKey merely idles.
 */
#include "frame/key_input.h"

#include <optional>

#include "platform/idle.h"
#include "platform/keyboard.h"
#include "rx/receive_control.h"

namespace quelm {

namespace {

std::optional<uint8_t> pushedKey;

}  // namespace

int keyWaiting() {
  if (pushedKey) return 1;
  // Events are pumped only when no byte is queued.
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
  // There is one slot: a second push before a read is dropped.
  if (!pushedKey) pushedKey = key;
}

uint8_t waitKey() {
  while (!keyWaiting()) {
    receiverForeground();
    // Checked again because a key may have arrived during the receiver's work.
    if (!keyWaiting()) platform::idleWait();
  }
  return readKey();
}

int keyReleased() {
  platform::pumpEvents();
  return platform::lastKeyEventWasRelease() ? 1 : 0;
}

void resetKeyInput() { pushedKey.reset(); }

}  // namespace quelm
