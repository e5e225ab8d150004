// The save screen: windows saved under typed or automatic names.
#pragma once

namespace quelm {

struct IconTransfer;

// iconFile: null from the main key loop, or the icon transfer whose picture is written.
void OpenSaveScreen(IconTransfer* iconFile);

}  // namespace quelm
