// The save screen: windows saved under typed or automatic names.
#pragma once

namespace quelm {

struct IconTransfer;

// iconFile: null from the main key loop, or the icon transfer whose picture is written.
void OpenSaveScreen(IconTransfer* iconFile);

// F5 with fast save on: saves the RX picture at once under the next automatic name.
void FastSave();

}  // namespace quelm
