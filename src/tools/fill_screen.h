// The fill screen: test cards drawn into the TX window.
#pragma once

namespace quelm {

void OpenFillScreen();

}  // namespace quelm
