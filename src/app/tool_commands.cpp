#include "app/tool_commands.h"

namespace quelm {

namespace {

const ToolCommand kCommands[] = {
    {"script", "KEYFILE [--shots DIR]",
     "run the whole station headless in the current folder, driven by a key file", runScriptCommand},
    {"modes", "", "list the 27 modes with their numbers, short names and line periods", runModesCommand},
};

}  // namespace

std::span<const ToolCommand> toolCommands() { return kCommands; }

}  // namespace quelm
