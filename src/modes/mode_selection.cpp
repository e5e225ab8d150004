#include "modes/mode_selection.h"

namespace quelm {

// The mode list is not built yet: the window closes at once.
void modeSelectionWindow() {}

}  // namespace quelm
