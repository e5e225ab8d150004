/*
 * Puts operator prompts around drive and directory calls that can fail. The retry functions repeat
 * until the call works or the operator gives up, and then return -1 for the caller to act on.
 */
#include "loadsave/disk_dialogs.h"

#include <cstring>
#include <string>

#include "core/key_input.h"
#include "gfx/widgets.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

char letter(int drive) { return static_cast<char>('A' + drive - 1); }

}  // namespace

bool askRetry(int column, int drive) {
  char lines[] = " Disk error on X: \0  Abort    Retry  ";
  // Index 15 is the X in the text, so rewording the line means adjusting it.
  lines[15] = letter(drive);
  // Cell 0 is Abort and cell 1 Retry; Escape gives -1 and so counts as Abort.
  return ChoiceDialog(lines, columnX(column) + 107, 54, 2, 2, 1) == 1;
}

int ChangeDirRetry(int column, int drive, const char* path) {
  while (!platform::changeDirectory(path))
    if (!askRetry(column, drive)) return -1;
  return 0;
}

bool readCurrentDir(std::array<char, kPathBytes>& buffer) {
  const std::string dir = platform::currentDirectory();
  // The length must stay below kPathBytes to leave room for the zero that the fill provides.
  if (dir.empty() || dir.size() >= kPathBytes) return false;
  buffer.fill(0);
  std::memcpy(buffer.data(), dir.data(), dir.size());
  return true;
}

int GetDirRetry(int column, int drive, std::array<char, kPathBytes>& buffer) {
  while (!readCurrentDir(buffer))
    if (!askRetry(column, drive)) return -1;
  return 0;
}

int SelectDriveOrWarn(int column, int drive) {
  if (platform::selectDrive(drive)) return 0;
  char lines[] =
      "        Disk error on X:       \0"
      "Drive does not exsist any more \0"
      "  Press any key to continue..  ";
  lines[22] = letter(drive);
  showNotice(lines, columnX(column) + 107, 54, 3);
  return -1;
}

void showNotice(const char* lines, int x, int y, int count) {
  OpenTextWindow(lines, x, y, count);
  if (waitKey() == 0) waitKey();
  CloseTextWindow();
}

}  // namespace quelm
