#include "app/station_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quelm {

namespace {

namespace fs = std::filesystem;

// The folder the program was started in, once it has moved into the station folder.
fs::path startFolder;

// $XDG_DATA_HOME/quelm; ~/.local/share/quelm when XDG_DATA_HOME is unset, empty or relative
// (the base-directory convention ignores a relative one).
bool homeStationFolder(fs::path& folder, std::string& error) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && fs::path(data).is_absolute()) {
    folder = fs::path(data) / "quelm";
    return true;
  }
  const char* home = std::getenv("HOME");
  if (!home || !fs::path(home).is_absolute()) {
    error = "--home: neither XDG_DATA_HOME nor HOME names a folder";
    return false;
  }
  folder = fs::path(home) / ".local" / "share" / "quelm";
  return true;
}

// Makes the folder and the folders above it that are missing, each readable by its owner
// only, as the base-directory convention asks.
bool makeFolders(const fs::path& folder, std::string& error) {
  fs::path made;
  for (const auto& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make the station folder \"" + made.string() + "\": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

bool takeStationFolderOptions(std::vector<char*>& args, StationFolder& folder, std::string& error) {
  std::vector<char*> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string a = args[i];
    if (i > 0 && a == "--dir") {
      if (i + 1 >= args.size() || std::strncmp(args[i + 1], "--", 2) == 0 || args[i + 1][0] == '\0') {
        error = "--dir needs a folder";
        return false;
      }
      if (!folder.dir.empty()) {
        error = "--dir is given twice";
        return false;
      }
      folder.dir = args[++i];
    } else if (i > 0 && a == "--home") {
      if (folder.home) {
        error = "--home is given twice";
        return false;
      }
      folder.home = true;
    } else {
      kept.push_back(args[i]);
    }
  }
  if (folder.home && !folder.dir.empty()) {
    error = "give either --dir or --home";
    return false;
  }
  args = std::move(kept);
  return true;
}

bool enterStationFolder(const StationFolder& folder, std::string& error) {
  fs::path target = folder.dir;
  if (folder.home && (!homeStationFolder(target, error) || !makeFolders(target, error))) return false;
  if (target.empty()) return true;
  std::error_code ec;
  const fs::path start = fs::current_path(ec);
  if (ec) {
    error = "the current folder cannot be read: " + ec.message();
    return false;
  }
  fs::current_path(target, ec);
  if (ec) {
    error = "station folder \"" + target.string() + "\": " + ec.message();
    return false;
  }
  startFolder = start;
  return true;
}

std::string commandLinePath(const std::string& path) {
  if (startFolder.empty() || path.empty() || fs::path(path).is_absolute()) return path;
  return (startFolder / path).string();
}

}  // namespace quelm
