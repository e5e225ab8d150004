// The save screen: the RX window (or an icon) saved under a typed or an automatic name, and the
// fast save that writes it under the next automatic name at once.
#pragma once

namespace quelm {

struct IconTransfer;

// iconFile: null from the main key loop, or the icon transfer whose picture is written.
void OpenSaveScreen(IconTransfer* iconFile);

// Reads the sub-directories of the current directory (the save screen's) into the save list,
// with the picture-name entry last, and draws it.
void ReadSaveList();

// F5 with fast save on: saves the RX picture at once under the next automatic name.
void FastSave();

}  // namespace quelm
