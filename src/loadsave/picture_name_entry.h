// The save list's last entry, which names the picture to write: the next automatic name
// ("PIC_0007.JPG"), or a typed name filled with "$" to 8 characters and the extension
// ("ab$$$$$$.JPG").
#pragma once

#include <string>

#include "files/file_list.h"

namespace quelm {

// True when the save list's cursor is on the picture-name entry of a directory listing.
bool onPictureNameEntry();
EntryText& pictureNameEntry();

// The entry back to the automatic name with the configured format, which becomes the current
// save format again.
void restorePictureNameEntryText();
// The automatic name of the next picture number with the extension of `format`.
EntryText automaticNameEntry(int format);
bool isAutomaticName(const EntryText& entry);
// The name of the file to write: an automatic name as it stands; a typed one up to its first
// "$", followed by the extension.
std::string pictureFileName(const EntryText& entry);

}  // namespace quelm
