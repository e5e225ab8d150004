// Key files for scripted station runs: one command a line, '#' starts a comment; the commands
// and key names are listed by keyScriptHelp().
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace quelm {

struct ScriptStep {
  enum class Kind { Key, Wait, Sleep, WaitInput, Shot, PointerMove, PointerButton } kind;
  std::vector<uint8_t> key;   // Key: the bytes of one key press ("type" gives one step a character)
  double seconds = 0;         // Wait, Sleep
  std::string file;           // Shot
  int x = 0, y = 0, steps = 1;  // PointerMove
  uint16_t button = 0;        // PointerButton: platform::kMouseLeftButton or kMouseRightButton
  bool down = false;
  int line = 0;
};

// Reads a key file; on an unknown command or key name returns false with the message.
bool parseKeyScript(std::istream& in, const std::string& name, std::vector<ScriptStep>& steps, std::string& error);

// The key-file commands and every key name, as the help shows them.
std::string keyScriptHelp();

}  // namespace quelm
