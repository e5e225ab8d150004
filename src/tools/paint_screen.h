// The paint screen: the TX picture painted with the mouse.
#pragma once

namespace quelm {

void OpenPaintScreen();

}  // namespace quelm
