#include "gfx/display_info.h"

#include "gfx/gfx_state.h"

namespace quelm {

DisplayInfo& displayInfo() { return gfxState().display; }

}  // namespace quelm
