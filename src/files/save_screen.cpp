#include "files/save_screen.h"

namespace quelm {

// The save screen is not built yet: it closes at once and saves nothing.
void OpenSaveScreen(IconTransfer*) {}
void FastSave() {}

}  // namespace quelm
