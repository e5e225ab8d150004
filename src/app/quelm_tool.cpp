// quelm-tool: the station's headless companion for files and scripts.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "app/build_version.h"
#include "app/key_script.h"
#include "app/station_folder.h"
#include "app/tool_commands.h"

namespace {

void printHelp(std::FILE* out) {
  std::fprintf(out,
               "usage: quelm-tool COMMAND [ARGUMENTS] [--dir FOLDER | --home]\n"
               "       quelm-tool --help | --version\n\n"
               "options of every command:\n"
               "  --dir FOLDER  work in the station folder FOLDER, which must exist\n"
               "  --home        work in $XDG_DATA_HOME/quelm (~/.local/share/quelm), made on first use\n"
               "  without either, the station folder is the current folder; paths on the command\n"
               "  line are taken from the folder quelm-tool was started in\n\n"
               "commands:\n");
  // Listed from the same table main() looks commands up in, so a new entry there appears in the
  // help by itself.
  for (const auto& c : quelm::toolCommands()) std::fprintf(out, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
  std::fprintf(out, "\n%s", quelm::keyScriptHelp().c_str());
}

}  // namespace

// Takes out the folder options first, then answers help and version. The station folder is entered
// only once a command's name has matched, so asking for help or mistyping a command does not make
// the --home folder. Wrong usage returns 2; otherwise the command's own code is passed on.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  quelm::StationFolder folder;
  std::string error;
  if (!quelm::takeStationFolderOptions(args, folder, error)) {
    std::fprintf(stderr, "quelm-tool: %s (see quelm-tool --help)\n", error.c_str());
    return 2;
  }
  // The size test comes first because args[1] may not exist. Help that was asked for goes to
  // standard output with code 0; a missing command is an error, with the same text on standard
  // error and code 2.
  if (args.size() < 2 || std::strcmp(args[1], "--help") == 0 || std::strcmp(args[1], "-h") == 0) {
    printHelp(args.size() < 2 ? stderr : stdout);
    return args.size() < 2 ? 2 : 0;
  }
  if (std::strcmp(args[1], "--version") == 0) {
    std::printf("quelm-tool %s\n", quelm::buildVersion());
    return 0;
  }
  for (const auto& c : quelm::toolCommands()) {
    if (std::strcmp(args[1], c.name) != 0) continue;
    if (!quelm::enterStationFolder(folder, error)) {
      std::fprintf(stderr, "quelm-tool: %s\n", error.c_str());
      return 2;
    }
    // The command sees only its own arguments, without the program and command names.
    return c.run(std::span<char*>(args.data() + 2, args.size() - 2));
  }
  std::fprintf(stderr, "quelm-tool: unknown command \"%s\" (see quelm-tool --help)\n", args[1]);
  return 2;
}
