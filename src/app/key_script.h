// Key files for scripted station runs: one command a line, '#' starts a comment.
//   key NAME       presses one key (T, Return, Shift-F7, Ctrl-W, Alt-X, ...)
//   type TEXT      types each character as a plain key
//   wait SECONDS   lets that much signal time pass while the station polls
//   wait-input     waits until the receive input (--audio-in) is used up
//   shot FILE.png  writes the screen into the shots folder
//   mouse-move X Y [STEPS]   moves the pointer to screen pixel (X, Y), in STEPS even steps (one
//                  a poll of the station, default 1), as a hand moves it
//   mouse-down BUTTON, mouse-up BUTTON   presses or releases the left or right pointer button
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace quelm {

struct ScriptStep {
  enum class Kind { Key, Wait, WaitInput, Shot, PointerMove, PointerButton } kind;
  std::vector<uint8_t> key;   // Key: the bytes of one key press ("type" gives one step a character)
  double seconds = 0;         // Wait
  std::string file;           // Shot
  int x = 0, y = 0, steps = 1;  // PointerMove
  uint16_t button = 0;        // PointerButton: platform::kMouseLeftButton or kMouseRightButton
  bool down = false;
  int line = 0;
};

// Reads a key file; on an unknown command or key name returns false with the message.
bool parseKeyScript(std::istream& in, const std::string& name, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace quelm
