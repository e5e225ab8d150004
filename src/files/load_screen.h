// The load screen: pictures and caption files browsed and loaded into a window.
#pragma once

namespace quelm {

struct IconTransfer;

// iconFile: null from the main key loop, or the icon transfer that wants the picture.
void OpenLoadScreen(IconTransfer* iconFile);

}  // namespace quelm
