// quelm-tool: the station's headless companion for files and scripts.
#include <cstdio>
#include <cstring>
#include <span>

#include "app/key_script.h"
#include "app/tool_commands.h"

namespace {

void printHelp(std::FILE* out) {
  std::fprintf(out, "usage: quelm-tool COMMAND [ARGUMENTS]\n\ncommands:\n");
  for (const auto& c : quelm::toolCommands()) std::fprintf(out, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
  std::fprintf(out, "\n%s", quelm::keyScriptHelp().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    printHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const auto& c : quelm::toolCommands())
    if (std::strcmp(argv[1], c.name) == 0) return c.run(std::span<char*>(argv + 2, static_cast<std::size_t>(argc - 2)));
  std::fprintf(stderr, "quelm-tool: unknown command \"%s\" (see quelm-tool --help)\n", argv[1]);
  return 2;
}
