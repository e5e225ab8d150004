#include "files/photo_cd.h"

namespace quelm {

// The Photo CD reader is not built yet: nothing is read.
int ReadPhotoCd(const char*, IconTransfer*, int) { return 0; }

}  // namespace quelm
