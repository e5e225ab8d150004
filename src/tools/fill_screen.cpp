#include "tools/fill_screen.h"

namespace quelm {

// The test cards are not built yet: the screen closes at once.
void OpenFillScreen() {}

}  // namespace quelm
