/*
 * Reads key files into a flat list of steps and puts together the help text. parseKeyScript splits
 * each line into command and argument and appends one step, or for "type" one a character. The
 * first bad line ends the reading with its file name and line number in the message; steps
 * appended before it stay in the list.
 */
#include "app/key_script.h"

#include <istream>
#include <sstream>

#include "platform/key_names.h"
#include "platform/mouse_driver.h"

namespace quelm {

namespace {

// Cutting '\r' too lets files with CRLF line ends read like any other. A line of blanks comes back
// empty.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

constexpr const char* kCommandHelp =
    "key files (quelm-tool script): one command a line; '#' starts a comment\n"
    "  key NAME        press one key\n"
    "  type TEXT       type TEXT, each character as a plain key\n"
    "  wait SECONDS    let that much signal time pass while the station runs\n"
    "  sleep SECONDS   let that much real time pass while the station runs (sound devices and\n"
    "                  the transmitter's playback keep the wall clock)\n"
    "  wait-input      wait until the recording (--audio-in) is used up and its last picture is\n"
    "                  finished and stacked\n"
    "  shot FILE.png   write the screen into the shots folder (--shots)\n"
    "  mouse-move X Y [STEPS]\n"
    "                  move the pointer to screen pixel (X, Y), in STEPS even steps (one a poll\n"
    "                  of the station, default 1), as a hand moves it\n"
    "  mouse-down left|right, mouse-up left|right\n"
    "                  press or release a pointer button\n"
    "\n"
    "key names (in any case):\n"
    "  a printable character stands for itself: T, r, 5, ?\n";

constexpr const char* kKeyFamilyHelp =
    "  F1 to F10, Shift-F1 to Shift-F10, Ctrl-F1 to Ctrl-F10, Alt-F1 to Alt-F10\n"
    "  Ctrl-A to Ctrl-Z, Alt-A to Alt-Z\n";

}  // namespace

std::string keyScriptHelp() {
  std::string help = kCommandHelp;
  std::string line = " ";
  for (const std::string& name : platform::namedKeyNames()) {
    // The space put before the name is not counted here, so a line of several names can reach 91
    // characters.
    if (line.size() + name.size() > 90) {
      help += line + "\n";
      line = " ";
    }
    line += " " + name;
  }
  return help + line + "\n" + kKeyFamilyHelp;
}

bool parseKeyScript(std::istream& in, const std::string& name, std::vector<ScriptStep>& steps, std::string& error) {
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string line = trimmed(raw);
    // Only a '#' that opens the line makes a comment: "key #" and "type a#b" keep theirs.
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : trimmed(line.substr(space));
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    ScriptStep step{};
    step.line = number;
    if (command == "key") {
      auto bytes = platform::keyBytesForName(argument);
      if (!bytes) return fail("unknown key name \"" + argument + "\"");
      step.kind = ScriptStep::Kind::Key;
      step.key = *bytes;
      steps.push_back(step);
    } else if (command == "type") {
      // Taken from raw, because the trimmed line has lost the blanks at the end of the text, which
      // are to be typed too. The + 1 skips just one separator: "type" followed by two spaces and
      // an a types a space, then the a. The '\r' of a CRLF line end is still in raw, so the loop
      // drops it.
      const std::string text = space == std::string::npos ? "" : raw.substr(raw.find(command) + command.size() + 1);
      for (char c : text) {
        if (c == '\r') continue;
        step.kind = ScriptStep::Kind::Key;
        step.key = {static_cast<uint8_t>(c)};
        steps.push_back(step);
      }
    } else if (command == "wait" || command == "sleep") {
      std::istringstream value(argument);
      double seconds = -1;
      char rest = 0;
      // The second extraction has to fail: a character left over, as in "2s", refuses the line.
      if (!(value >> seconds) || (value >> rest) || seconds < 0) return fail(command + " needs a number of seconds");
      step.kind = command == "wait" ? ScriptStep::Kind::Wait : ScriptStep::Kind::Sleep;
      step.seconds = seconds;
      steps.push_back(step);
    } else if (command == "wait-input" && argument.empty()) {
      step.kind = ScriptStep::Kind::WaitInput;
      steps.push_back(step);
    } else if (command == "shot" && !argument.empty()) {
      if (argument.find('/') != std::string::npos) return fail("shot takes a file name without a folder");
      step.kind = ScriptStep::Kind::Shot;
      step.file = argument;
      steps.push_back(step);
    } else if (command == "mouse-move") {
      std::istringstream values(argument);
      char rest = 0;
      step.steps = 1;
      if (!(values >> step.x >> step.y)) return fail("mouse-move needs the pixel X Y");
      // Reading Y stops at the end of the argument for "10 20", so eof is set and steps stays 1.
      // For "10 20 5" it stops at the space, and the 5 is read as the steps. This relies on the
      // argument being trimmed: a blank after Y would look like a missing number.
      if (!values.eof() && (!(values >> step.steps) || (values >> rest) || step.steps < 1))
        return fail("mouse-move takes a number of steps from 1 on after X Y");
      step.kind = ScriptStep::Kind::PointerMove;
      steps.push_back(step);
    } else if ((command == "mouse-down" || command == "mouse-up") && (argument == "left" || argument == "right")) {
      step.kind = ScriptStep::Kind::PointerButton;
      step.button = argument == "left" ? platform::kMouseLeftButton : platform::kMouseRightButton;
      step.down = command == "mouse-down";
      steps.push_back(step);
    } else {
      // Branches that test the argument too fall through to here, such as "shot" without a file or
      // "mouse-down middle", so the message quotes the whole line and not just the command.
      return fail("unknown command \"" + line + "\"");
    }
  }
  return true;
}

}  // namespace quelm
