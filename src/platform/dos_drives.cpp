/*
 * Maps drive numbers to POSIX folders and keeps the current drive in step with the process's
 * single working directory. The real directory has the last word: when it no longer lies in the
 * remembered drive's folder, the drive is worked out anew. Folders are compared as canonical
 * paths, with links and ".." already resolved.
 */
#include "platform/dos_drives.h"

#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/dos_file.h"
#include "platform/settings.h"

namespace quelm::platform {

namespace fs = std::filesystem;

namespace {

struct DriveState {
  int current = 0;                                // 0: not known yet
  std::array<std::string, kDriveCount + 1> dirs;  // the current directory a drive was left in
};

DriveState state;

std::string canonicalFolder(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  return ec ? std::string() : p.string();
}

bool within(const std::string& path, const std::string& folder) {
  // A matching prefix is not enough: /data/ab starts with /data/a but has "b" where a slash must
  // stand. The root already ends in its slash.
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

// The drive whose folder holds the current directory most closely (C:, the root, holds all).
int driveOfCurrentDirectory() {
  const std::string cwd = currentDirectory();
  int best = kDriveC;
  std::size_t bestLength = 0;
  for (int d = 1; d <= kDriveCount; ++d) {
    const std::string folder = canonicalFolder(driveFolder(d));
    // Strictly longer, so of two drives with the same folder the lower number wins; a drive not
    // set up has an empty folder, which holds nothing.
    if (within(cwd, folder) && folder.size() > bestLength) {
      best = d;
      bestLength = folder.size();
    }
  }
  return best;
}

}  // namespace

std::string driveFolder(int drive) {
  if (drive == kDriveC) return "/";
  if (drive < 1 || drive > kDriveCount) return {};
  return platformSettings().driveFolders[static_cast<std::size_t>(drive - 1)];
}

int currentDrive() {
  if (state.current == 0 || !within(currentDirectory(), canonicalFolder(driveFolder(state.current))))
    state.current = driveOfCurrentDirectory();
  return state.current;
}

bool selectDrive(int drive) {
  const std::string folder = canonicalFolder(driveFolder(drive));
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  const int from = currentDrive();
  if (drive == from) return true;
  const std::string left = currentDirectory();
  const std::string& kept = state.dirs[static_cast<std::size_t>(drive)];
  // The kept directory is checked again, since it may have gone or now lead elsewhere; the drive's
  // folder is the fallback.
  const bool entered = (!kept.empty() && within(canonicalFolder(kept), folder) && ::chdir(kept.c_str()) == 0) ||
                       ::chdir(folder.c_str()) == 0;
  if (!entered) return false;
  // Stored only once the move has succeeded, so a failed selection leaves the kept directories
  // alone.
  state.dirs[static_cast<std::size_t>(from)] = left;
  state.current = drive;
  return true;
}

bool changeDirectory(const std::string& path) {
  if (path.empty()) return false;
  const fs::path given(path);
  // Resolved before the check: from /data/d/x, "../.." becomes /data, which a drive at /data/d
  // refuses.
  const std::string target =
      canonicalFolder((given.is_absolute() ? given : fs::path(currentDirectory()) / given).string());
  if (target.empty() || !within(target, canonicalFolder(driveFolder(currentDrive())))) return false;
  return ::chdir(target.c_str()) == 0;
}

bool atDriveRoot() { return currentDirectory() == canonicalFolder(driveFolder(currentDrive())); }

void resetDrives() { state = DriveState{}; }

}  // namespace quelm::platform
