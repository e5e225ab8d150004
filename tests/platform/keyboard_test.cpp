/*
 * Feeds hand-built SDL events to the keyboard and checks the DOS key bytes that come out of its
 * queue, then checks that key names from scripts give the same sort of bytes. Extended keys arrive
 * as two bytes, a 0 and a scan code, the others as one. The key queue is shared by the whole
 * program, so the event tests reset it before they feed it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/key_names.h"
#include "platform/keyboard.h"

namespace quelm::platform {
namespace {

std::vector<uint8_t> drain() {
  // Stops when the queue has nothing to give, not at a byte of value 0, which leads every extended
  // key.
  std::vector<uint8_t> out;
  while (auto b = takeKeyByte()) out.push_back(*b);
  return out;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

int breaks = 0;

TEST(Keyboard, DesktopKeysBecomeDosKeyBytes) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::vector<uint8_t> bytes;
  };
  // Function keys count up from a base set by the modifier: plain F1 is 0x3B, so F10 is 0x3B + 9 =
  // 0x44. Ctrl with a letter gives its place in the alphabet, 23 for W.
  const Case cases[] = {
      {SDLK_F1, KMOD_NONE, {0, 0x3B}},       {SDLK_F10, KMOD_NONE, {0, 0x44}},
      {SDLK_F7, KMOD_LSHIFT, {0, 0x5A}},     {SDLK_F8, KMOD_LCTRL, {0, 0x65}},
      {SDLK_F1, KMOD_LALT, {0, 0x68}},       {SDLK_F6, KMOD_RALT, {0, 0x6D}},
      {SDLK_x, KMOD_LALT, {0, 0x2D}},        {SDLK_w, KMOD_LALT, {0, 0x11}},
      {SDLK_i, KMOD_LALT, {0, 0x17}},        {SDLK_d, KMOD_LCTRL, {4}},
      {SDLK_w, KMOD_RCTRL, {23}},            {SDLK_RETURN, KMOD_LCTRL, {10}},
      {SDLK_RETURN, KMOD_NONE, {13}},        {SDLK_ESCAPE, KMOD_NONE, {27}},
      {SDLK_TAB, KMOD_LSHIFT, {0, 0x0F}},    {SDLK_TAB, KMOD_NONE, {9}},
      {SDLK_BACKSPACE, KMOD_NONE, {8}},      {SDLK_DELETE, KMOD_NONE, {0, 0x53}},
      {SDLK_HOME, KMOD_NONE, {0, 0x47}},     {SDLK_PAGEDOWN, KMOD_NONE, {0, 0x51}},
      {SDLK_KP_8, KMOD_NONE, {0, 0x48}},     {SDLK_KP_5, KMOD_NONE, {0, 0x4C}},
      {SDLK_UP, KMOD_NUM | KMOD_CAPS, {0, 0x48}},  // lock bits do not count as modifiers
      {SDLK_F3, KMOD_CAPS, {0, 0x3D}},
      {SDLK_KP_8, KMOD_NUM, {}},             // with NumLock the keypad types digits as text
      {SDLK_a, KMOD_NONE, {}},               // printable keys come with their text event
  };
  for (const auto& c : cases) {
    resetKeyboard();
    handleKeyboardEvent(keyEvent(SDL_KEYDOWN, c.sym, c.mod));
    EXPECT_EQ(drain(), c.bytes) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

TEST(Keyboard, TextReleaseBreakAndWindowClose) {
  resetKeyboard();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "r?");
  handleKeyboardEvent(text);
  EXPECT_EQ(drain(), (std::vector<uint8_t>{'r', '?'}));

  handleKeyboardEvent(keyEvent(SDL_KEYDOWN, SDLK_r, KMOD_NONE));
  EXPECT_FALSE(lastKeyEventWasRelease());
  handleKeyboardEvent(keyEvent(SDL_KEYUP, SDLK_r, KMOD_NONE));
  EXPECT_TRUE(lastKeyEventWasRelease());

  breaks = 0;
  // The handler captures nothing and counts in a variable of static storage, so it refers to no
  // local of this test.
  setBreakHandler([] { ++breaks; });
  handleKeyboardEvent(keyEvent(SDL_KEYDOWN, SDLK_PAUSE, KMOD_LCTRL));
  EXPECT_EQ(breaks, 1);
  // Nothing was drained since the text, so this also shows that pressing and releasing R queued no
  // byte.
  EXPECT_EQ(drain(), (std::vector<uint8_t>{0, 0}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  handleKeyboardEvent(quit);
  // Closing the window gives the bytes of Alt-X.
  EXPECT_EQ(drain(), (std::vector<uint8_t>{0, 0x2D}));
  resetKeyboard();
}

TEST(KeyNames, ScriptNamesGiveKeyBytes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"T", {'T'}},          {"r", {'r'}},           {"?", {'?'}},          {"Return", {13}},
      {"Esc", {27}},         {"Tab", {9}},           {"Shift-Tab", {0, 0x0F}}, {"Up", {0, 0x48}},
      {"PgDn", {0, 0x51}},   {"F2", {0, 0x3C}},      {"Shift-F7", {0, 0x5A}}, {"Ctrl-F8", {0, 0x65}},
      {"Alt-F1", {0, 0x68}}, {"Alt-X", {0, 0x2D}},   {"Ctrl-Return", {10}}, {"Ctrl-W", {23}},
      {"Del", {0, 0x53}},    {"F10", {0, 0x44}},
  };
  for (const auto& c : cases) EXPECT_EQ(keyBytesForName(c.name), c.bytes) << c.name;
  // "Returnn" must fail, so a name has to match to its end.
  for (const char* bad : {"F11", "Hyper-X", "Returnn", "", "Ctrl-5"})
    EXPECT_FALSE(keyBytesForName(bad)) << bad;
}

}  // namespace
}  // namespace quelm::platform
