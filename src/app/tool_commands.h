// The commands of quelm-tool, each in a file of its own.
#pragma once

#include <span>
#include <string>

namespace quelm {

struct ToolCommand {
  const char* name;
  const char* usage;    // arguments after the command name
  const char* summary;  // one line for --help
  int (*run)(std::span<char*> args);  // args after the command name; returns the exit code
};

std::span<const ToolCommand> toolCommands();

// A whole number from `low` to `high` given as an argument; false when the text is not one.
bool parseIntegerArgument(const std::string& text, int low, int high, int& value);

int runModesCommand(std::span<char*> args);
int runScriptCommand(std::span<char*> args);
int runDecodeCommand(std::span<char*> args);
int runEncodeCommand(std::span<char*> args);
int runDevicesCommand(std::span<char*> args);
int runDevicesCommand(std::span<char*> args);

}  // namespace quelm
