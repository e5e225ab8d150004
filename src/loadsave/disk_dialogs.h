// Drive and directory changes of the file screens, each asking the operator when it fails, and
// their notice windows.
#pragma once

#include <array>

#include "files/file_screens.h"

namespace quelm {

// " Disk error on X: " with Abort and Retry beside the screen's panel; true for Retry.
bool askRetry(int column, int drive);
// Changes to the path, asking Abort/Retry (with the drive's letter) while that fails:
// 0 done, -1 given up.
int ChangeDirRetry(int column, int drive, const char* path);
// Reads the current directory of the current drive into the buffer (at most 255 characters
// and the zero), asking Abort/Retry while that fails: 0 or -1.
int GetDirRetry(int column, int drive, std::array<char, kPathBytes>& buffer);
// Reads the current directory without asking: false when it cannot be read or is too long.
bool readCurrentDir(std::array<char, kPathBytes>& buffer);
// Selects the drive; when it cannot be selected, says "Drive does not exsist any more" until a
// key: 0 or -1.
int SelectDriveOrWarn(int column, int drive);

// A text window of `count` lines shown until any key (both bytes of an extended key).
void showNotice(const char* lines, int x, int y, int count);

}  // namespace quelm
