// The load screen: pictures and caption files browsed and loaded into a window.
#pragma once

namespace quelm {

struct IconTransfer;

// iconFile: null from the main key loop, or the icon transfer that wants the picture.
void OpenLoadScreen(IconTransfer* iconFile);

// Reads the current directory (the load screen's) into the load list and draws it.
void ReadLoadList();

}  // namespace quelm
