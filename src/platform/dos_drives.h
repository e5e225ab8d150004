// Drive letters as the station's DOS services saw them, on POSIX folders. C: is the root folder
// "/"; further letters name the folders QUELM.INI gives them (drive_a, drive_d, ...). Paths are
// absolute POSIX paths. Each drive keeps its own current directory, and selecting a drive makes
// its current directory the process's, as DOS does.
#pragma once

#include <string>

namespace quelm::platform {

inline constexpr int kDriveCount = 26;  // 1 = A: ... 26 = Z:
inline constexpr int kDriveC = 3;

// The folder a drive stands for; empty when the drive is not set up.
std::string driveFolder(int drive);
// The drive of the current directory: the one selected last, or at first the drive whose folder
// holds the current directory most closely.
int currentDrive();
// Makes the drive current; false (and nothing changed) when it is not set up or its folder
// cannot be entered.
bool selectDrive(int drive);
// Changes the current directory within the current drive, to a path relative to it ("..", a
// name) or an absolute one; false when it cannot be entered or lies outside the drive's folder.
bool changeDirectory(const std::string& path);
// True when the current directory is the current drive's folder.
bool atDriveRoot();
// Forgets the drives' current directories and the selection, for a clean start.
void resetDrives();

}  // namespace quelm::platform
