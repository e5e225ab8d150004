/*
 * Manages the save list's last entry, which holds the name of the picture to write, and turns its
 * text into a file name.
 */
#include "loadsave/picture_name_entry.h"

#include <cstring>

#include "core/station_config.h"
#include "files/auto_name.h"
#include "files/file_screens.h"

namespace quelm {

bool onPictureNameEntry() {
  const FileList& list = fileScreens().saveList;
  return list.listMode == kDirectoryListing && list.count > 0 && list.cursor == list.count - 1;
}

EntryText& pictureNameEntry() {
  FileList& list = fileScreens().saveList;
  return list.entries[static_cast<std::size_t>(list.count > 0 ? list.count - 1 : 0)];
}

EntryText automaticNameEntry(int format) {
  return textEntry(autoPictureName(workingConfig().pictureCounter, format).data());
}

void restorePictureNameEntryText() {
  fileScreens().currentSaveFormat = configuredSaveFormat();
  const FileList& list = fileScreens().saveList;
  // The format is reset in any case, but in a drive listing the last entry is a drive and must not
  // be overwritten.
  if (list.listMode == kDirectoryListing && list.count > 0)
    pictureNameEntry() = automaticNameEntry(configuredSaveFormat());
}

bool isAutomaticName(const EntryText& entry) { return std::memcmp(entry.data(), "PIC_", 4) == 0; }

std::string pictureFileName(const EntryText& entry) {
  const std::string text(entry.data(), kEntryChars);
  if (isAutomaticName(entry)) return text;
  const std::size_t dollar = text.find('$');
  // Without a "$" in the first 8 characters the name fills its field and is used whole. Otherwise
  // "ab$$$$$$.JPG" is cut at 2 and joined to the text from index 8, giving "ab.JPG".
  if (dollar == std::string::npos || dollar >= 8) return text;
  return text.substr(0, dollar) + text.substr(8);
}

}  // namespace quelm
