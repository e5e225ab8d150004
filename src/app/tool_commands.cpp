#include "app/tool_commands.h"

namespace quelm {

namespace {

const ToolCommand kCommands[] = {
    {"modes", "", "list the 27 modes with their numbers, short names and line periods", runModesCommand},
};

}  // namespace

std::span<const ToolCommand> toolCommands() { return kCommands; }

}  // namespace quelm
