#include "gfx/display_info.h"

namespace quelm {

namespace {
DisplayInfo info;
}

DisplayInfo& displayInfo() { return info; }

}  // namespace quelm
