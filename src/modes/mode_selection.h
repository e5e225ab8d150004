// The mode selection window: the operator picks one of the 27 modes.
#pragma once

namespace quelm {

void modeSelectionWindow();

}  // namespace quelm
