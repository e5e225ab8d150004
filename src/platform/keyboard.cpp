/*
 * Translates SDL events and scripted presses into one queue of DOS key bytes, which takeKeyByte
 * empties a byte at a time, so an extended key takes two calls. keyDown queues control, function,
 * cursor and Alt keys at once and leaves printable characters to SDL's text event, which knows the
 * layout and the shift state. Queue, release flag and break handler share one state object.
 */
#include "platform/keyboard.h"

#include <SDL.h>

#include <deque>

namespace quelm::platform {

namespace {

struct KeyboardState {
  std::deque<uint8_t> bytes;
  bool released = true;
  void (*breakHandler)() = nullptr;
};

KeyboardState keyboard;

void queue(std::initializer_list<uint8_t> bytes) { keyboard.bytes.insert(keyboard.bytes.end(), bytes); }

void extended(uint8_t scanCode) { queue({0, scanCode}); }

// The cursor block and the keypad without NumLock: the PC's scan codes.
int cursorScan(SDL_Keycode sym, bool numLock) {
  // These keys have key codes of their own, so NumLock does not matter to them; only the keypad
  // below depends on it.
  switch (sym) {
    case SDLK_HOME: return scan::kHome;
    case SDLK_UP: return scan::kUp;
    case SDLK_PAGEUP: return scan::kPgUp;
    case SDLK_LEFT: return scan::kLeft;
    case SDLK_RIGHT: return scan::kRight;
    case SDLK_END: return scan::kEnd;
    case SDLK_DOWN: return scan::kDown;
    case SDLK_PAGEDOWN: return scan::kPgDn;
    case SDLK_INSERT: return scan::kIns;
    case SDLK_DELETE: return scan::kDel;
    default: break;
  }
  if (numLock) return -1;  // the keypad then types digits, through the text event
  switch (sym) {
    case SDLK_KP_7: return scan::kHome;
    case SDLK_KP_8: return scan::kUp;
    case SDLK_KP_9: return scan::kPgUp;
    case SDLK_KP_4: return scan::kLeft;
    case SDLK_KP_5: return scan::kPad5;
    case SDLK_KP_6: return scan::kRight;
    case SDLK_KP_1: return scan::kEnd;
    case SDLK_KP_2: return scan::kDown;
    case SDLK_KP_3: return scan::kPgDn;
    case SDLK_KP_0: return scan::kIns;
    case SDLK_KP_PERIOD: return scan::kDel;
    default: return -1;
  }
}

void keyDown(const SDL_Keysym& key) {
  const SDL_Keymod mods = static_cast<SDL_Keymod>(key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT));
  const bool shift = mods & KMOD_SHIFT, ctrl = mods & KMOD_CTRL, alt = mods & KMOD_ALT;
  const SDL_Keycode sym = key.sym;

  if ((sym == SDLK_PAUSE && ctrl) || sym == SDLK_CANCEL) {
    pressCtrlBreak();
    return;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    // With several modifiers held, Alt wins over Ctrl and Ctrl over Shift: Ctrl-Shift-F2 gives
    // 0x5E + 1 = 0x5F.
    const uint8_t base = alt ? scan::kAltF1 : ctrl ? scan::kCtrlF1 : shift ? scan::kShiftF1 : scan::kF1;
    extended(static_cast<uint8_t>(base + (sym - SDLK_F1)));
    return;
  }
  if (int code = cursorScan(sym, key.mod & KMOD_NUM); code >= 0) {
    extended(static_cast<uint8_t>(code));
    return;
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: queue({static_cast<uint8_t>(ctrl ? 10 : 13)}); return;
    case SDLK_ESCAPE: queue({27}); return;
    case SDLK_TAB:
      if (shift) extended(scan::kShiftTab);
      else queue({9});
      return;
    case SDLK_BACKSPACE: queue({static_cast<uint8_t>(ctrl ? 127 : 8)}); return;
    default: break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    // Ctrl and Alt together count as Alt. A letter with neither queues nothing here, or it would
    // come twice, once more with the text event.
    if (alt) extended(altLetterScan(static_cast<char>(sym)));
    else if (ctrl) queue({static_cast<uint8_t>(sym - SDLK_a + 1)});
    return;
  }
  // The digits follow the key row, where 0 comes after 9: Alt-1 is 0x78, Alt-3 is 0x7A, Alt-0 is
  // 0x81.
  if (alt && sym >= SDLK_0 && sym <= SDLK_9) extended(static_cast<uint8_t>(sym == SDLK_0 ? 0x81 : 0x78 + (sym - SDLK_1)));
  // Printable characters arrive with the text event that follows.
}

void textInput(const char* text) {
  if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) return;  // already taken as a control or Alt key
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    // SDL's text is UTF-8; the bytes of a character outside ASCII are all above 127 and are
    // dropped.
    if (c >= 32 && c < 127) queue({c});
  }
}

}  // namespace

uint8_t altLetterScan(char letter) {
  static constexpr uint8_t kScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  // The index is not checked, so the letter must be lower case 'a' to 'z'; 'x' picks entry 23, the
  // 0x2D of scan::kAltX.
  return kScans[letter - 'a'];
}

void pressKey(std::initializer_list<uint8_t> bytes) {
  queue(bytes);
  // A scripted press has no key-up event, so the release is noted here.
  keyboard.released = true;
}

bool keyByteWaiting() { return !keyboard.bytes.empty(); }

std::optional<uint8_t> takeKeyByte() {
  if (keyboard.bytes.empty()) return std::nullopt;
  uint8_t b = keyboard.bytes.front();
  keyboard.bytes.pop_front();
  return b;
}

bool lastKeyEventWasRelease() { return keyboard.released; }

void setBreakHandler(void (*handler)()) { keyboard.breakHandler = handler; }

void pressCtrlBreak() {
  // The handler runs before the empty key is queued, so the key is there afterwards even if the
  // handler clears the queue.
  if (keyboard.breakHandler) keyboard.breakHandler();
  queue({0, 0});
}

bool handleKeyboardEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // SDL repeats this event while a key is held, so the flag stays false until the key-up.
      keyboard.released = false;
      keyDown(event.key.keysym);
      return true;
    case SDL_KEYUP: keyboard.released = true; return true;
    case SDL_TEXTINPUT: textInput(event.text.text); return true;
    case SDL_QUIT: extended(scan::kAltX); return true;  // closing the window asks as Alt-X does
    default: return false;
  }
}

// The break handler goes too and has to be set again.
void resetKeyboard() { keyboard = KeyboardState{}; }

}  // namespace quelm::platform
