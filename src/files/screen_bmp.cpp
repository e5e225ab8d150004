#include "files/screen_bmp.h"

namespace quelm {

// The BMP writer is not built yet: nothing is written.
void WriteScreenBmp() {}

}  // namespace quelm
