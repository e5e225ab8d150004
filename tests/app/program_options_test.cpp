// The options both programs take before their own arguments: --help, --version, and the station
// folder (--dir FOLDER, --home); and how the station starts or refuses to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "temp_dir.h"
#include "tool_run.h"

namespace quelm::testing {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it, given no value) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// What the folder holds, one name a line, sorted (subfolders with their contents).
std::string listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& n : names) text += n + "\n";
  return text;
}

const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

// --help and --version print and end at once: no window, no file.
TEST(ProgramOptions, HelpAndVersionPrintAndWriteNothing) {
  struct Case {
    bool station;
    const char* arguments;
    const char* expected;  // a regular expression the output must match somewhere
  };
  const Case cases[] = {
      {true, "--help", "usage: quelm \\[header\\] \\[#VESA_MODE\\] \\[--dir FOLDER \\| --home\\]"},
      {true, "--help", "--version"},
      {true, "DL1ABC --help", "usage: quelm "},
      {true, "--version", "^quelm [0-9]+\\.[0-9]+"},
      {false, "--version", "^quelm-tool [0-9]+\\.[0-9]+"},
      {false, "--help", "--dir FOLDER"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string output;
    const int code = c.station ? runStation(dir.path(), kNoDisplay, c.arguments, 20, output)
                               : runTool(dir.path(), c.arguments, output);
    EXPECT_EQ(code, 0) << c.arguments << ": " << output;
    EXPECT_TRUE(std::regex_search(output, std::regex(c.expected))) << c.arguments << ": " << output;
    EXPECT_EQ(listing(dir.path()), "") << c.arguments;
  }
}

// In a checkout the version carries the git description.
TEST(ProgramOptions, VersionNamesTheGitCommitInACheckout) {
  if (!fs::exists(fs::path(QUELM_SOURCE_DIR) / ".git")) GTEST_SKIP() << "not built from a git checkout";
  TempDir dir;
  std::string output;
  ASSERT_EQ(runTool(dir.path(), "--version", output), 0) << output;
  EXPECT_TRUE(std::regex_search(output, std::regex("^quelm-tool [0-9.]+ \\(git [0-9a-z_.-]+\\)\n$"))) << output;
}

// Every refusal, of the station's command line or of the options, writes nothing.
TEST(ProgramOptions, RefusalsWriteNothing) {
  struct Case {
    bool station;
    const char* arguments;
    int code;
    const char* expected;
  };
  const Case cases[] = {
      {true, "a b c", 0, "\a\nInvoke: QUELM \\[header\\] \\[#VESA_MODE\\]"},
      {true, "DL1ABC 273", 0, "\a\nInvoke: QUELM callsign #VESA_MODE"},
      {true, "'#275'", 0, "\a\nInvalid VESA_MODE"},
      {true, "--colour", 2, "quelm: unknown option \"--colour\""},
      {true, "--dir", 2, "--dir needs a folder"},
      {true, "--dir nowhere", 2, "station folder \"nowhere\": .*No such file or directory"},
      {true, "--dir . --home", 2, "either --dir or --home"},
      {false, "script keys.txt --dir nowhere", 2, "station folder \"nowhere\""},
      {false, "modes --home --home", 2, "--home is given twice"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string output;
    const int code = c.station ? runStation(dir.path(), kNoDisplay, c.arguments, 20, output)
                               : runTool(dir.path(), c.arguments, output);
    EXPECT_EQ(code, c.code) << c.arguments << ": " << output;
    EXPECT_TRUE(std::regex_search(output, std::regex(c.expected))) << c.arguments << ": " << output;
    EXPECT_EQ(listing(dir.path()), "") << c.arguments;
  }
}

// Without a display the station says so and ends; a video driver the user chose keeps it
// running (here SDL's dummy driver, until it is ended), and it works in the --dir folder. The
// option is taken out before the station counts its arguments.
TEST(ProgramOptions, NoDisplayEndsTheStationAnExplicitDriverRunsIt) {
  TempDir dir;
  std::string output;
  EXPECT_EQ(runStation(dir.path(), kNoDisplay, "", 20, output), 1) << output;
  EXPECT_NE(output.find("quelm: no display"), std::string::npos) << output;
  EXPECT_EQ(listing(dir.path()), "");

  fs::create_directory(dir.path() / "station");
  EXPECT_EQ(runStation(dir.path(), "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", "DL1ABC --dir station '#273'", 3, output),
            124)
      << output;
  EXPECT_TRUE(fs::exists(dir.path() / "station" / "QUELM.INI")) << listing(dir.path());
  EXPECT_FALSE(fs::exists(dir.path() / "QUELM.INI"));
}

// The headless station keeps its files in the folder --home or --dir chooses and writes
// nothing where it was started; paths on the command line are taken from where it started.
TEST(ProgramOptions, ScriptedStationKeepsItsFilesInItsFolder) {
  struct Case {
    const char* what;
    std::optional<std::string> xdgDataHome;  // relative to the test's folder
    const char* option;
    const char* stationFolder;  // where the files must be, relative to the test's folder
  };
  const Case cases[] = {
      {"--home under XDG_DATA_HOME", "data", "--home", "data/quelm"},
      {"--home without XDG_DATA_HOME", std::nullopt, "--home", "home/.local/share/quelm"},
      {"--dir", std::nullopt, "--dir ../station", "station"},
  };
  for (const auto& c : cases) {
    TempDir top;
    fs::create_directories(top.path() / "start");
    fs::create_directories(top.path() / "keys");
    fs::create_directories(top.path() / "station");
    std::ofstream(top.path() / "keys" / "card.txt")
        << "type dl1abc\nkey Return\nkey F\nkey Down\nkey Right\nkey Return\nshot card.png\n";
    ScopedEnv home("HOME", (top.path() / "home").string());
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome ? std::optional((top.path() / *c.xdgDataHome).string()) : std::nullopt);
    std::string output;
    const std::string start = (top.path() / "start").string();
    ASSERT_EQ(runTool(start, std::string("script ../keys/card.txt --shots ../shots ") + c.option, output), 0)
        << c.what << ": " << output;
    EXPECT_EQ(listing(start), "") << c.what;
    const fs::path folder = top.path() / c.stationFolder;
    EXPECT_EQ(readBytes(folder / "mode_def.cfg").substr(853, 7), std::string("DL1ABC\0", 7)) << c.what;
    EXPECT_EQ(readPng((top.path() / "shots" / "card.png").string()).width, 640) << c.what;
  }
}

}  // namespace
}  // namespace quelm::testing
