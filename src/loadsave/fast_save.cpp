// FastSave: the RX window written under the next automatic name without opening the save screen.
#include <string>

#include "core/station_config.h"
#include "files/auto_name.h"
#include "files/file_screens.h"
#include "files/save_formats.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "loadsave/save_screen.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

// The place a save started from: outside the screens the start drive and directory; with the
// load screen open, the load screen's, so that its next load finds its files.
struct Place {
  int drive;
  std::string dir;
};

void goBack(const Place& place) {
  if (platform::currentDrive() != place.drive) platform::selectDrive(place.drive);
  if (platform::currentDirectory() != place.dir) platform::changeDirectory(place.dir);
}

}  // namespace

void FastSave() {
  FileScreens& s = fileScreens();
  WorkingConfig& w = workingConfig();
  const Place from{platform::currentDrive(), platform::currentDirectory()};
  const bool reached =
      (platform::currentDrive() == w.saveDrive || platform::selectDrive(w.saveDrive)) &&
      (platform::currentDirectory() == w.savePath.data() || platform::changeDirectory(w.savePath.data()));
  if (!reached) return goBack(from);
  // A file that took the next name since it was shown is never replaced: the name moves on.
  if (!skipTakenPictureNumbers()) {
    ShowErrorWindow(kEveryNumberTaken, 100, 56);
    return goBack(from);
  }
  s.currentSaveFormat = configuredSaveFormat();
  nextAutoName() = autoPictureName(w.pictureCounter, s.currentSaveFormat);
  textCursor() = {455, 160};
  DrawText(" ...wait... ", kMediumFont, 1);
  saveFormat(s.currentSaveFormat).writer(nextAutoName().data(), nullptr, 1);
  advancePictureCounter();
  nextAutoName() = autoPictureName(w.pictureCounter, s.currentSaveFormat);
  ShowNextName();
  InvalidateFileLists();
  if (s.saveScreenOpen && s.saveList.listMode == kDirectoryListing) return ReadSaveList();
  goBack(from);
}

}  // namespace quelm
