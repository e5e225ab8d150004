#include "tools/paint_screen.h"

namespace quelm {

// Painting is not built yet: the screen closes at once.
void OpenPaintScreen() {}

}  // namespace quelm
