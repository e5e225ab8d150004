/*
 * Keeps the one FileScreens record and the start place within it. noteStartPlace has to run before
 * the functions that compare with, copy or return to that place, since they rely on what it
 * stored.
 */
#include "files/file_screens.h"

#include <cstring>

#include "core/station_config.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

FileScreens screens;

}  // namespace

FileScreens& fileScreens() { return screens; }

void resetFileScreens() { screens = FileScreens{}; }

// The result holds references, so writing through it changes the working configuration and the
// kept lists directly. A column other than kSaveColumn gives the load screen's place.
ScreenPlace screenPlace(int column) {
  WorkingConfig& w = workingConfig();
  if (column == kSaveColumn) return {w.saveDrive, w.savePath, screens.saveList, screens.saveListValid};
  return {w.loadDrive, w.loadPath, screens.loadList, screens.loadListValid};
}

void noteStartPlace() {
  screens.startDrive = platform::currentDrive();
  screens.startDir = platform::currentDirectory();
}

bool isStartDir(const std::array<char, kPathBytes>& path) { return screens.startDir == path.data(); }

void resetToStartPlace(uint16_t& drive, std::array<char, kPathBytes>& path) {
  drive = static_cast<uint16_t>(screens.startDrive);
  path.fill(0);
  // The strict comparison leaves a terminating zero from the fill: 255 characters fit, 256 do not.
  if (screens.startDir.size() < kPathBytes) std::memcpy(path.data(), screens.startDir.data(), screens.startDir.size());
}

void returnToStartPlace() {
  // An empty startDir means there is no noted place to go back to.
  if (screens.startDir.empty() || platform::currentDirectory() == screens.startDir) return;
  platform::selectDrive(screens.startDrive);
  platform::changeDirectory(screens.startDir);
}

void InvalidateFileLists() {
  screens.loadListValid = false;
  screens.saveListValid = false;
}

}  // namespace quelm
