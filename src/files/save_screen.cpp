#include "files/save_screen.h"

namespace quelm {

// The save screen is not built yet: it closes at once.
void OpenSaveScreen(IconTransfer*) {}

}  // namespace quelm
