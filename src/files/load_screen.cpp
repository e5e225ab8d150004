#include "files/load_screen.h"

namespace quelm {

// The load screen is not built yet: it closes at once.
void OpenLoadScreen(IconTransfer*) {}

}  // namespace quelm
