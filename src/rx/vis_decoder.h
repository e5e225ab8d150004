// The VIS decoder: recognises the VIS header in front of a picture, restarts the picture, and
// switches to the announced mode when VIS switching is on.
#pragma once

namespace quelm {

// One step, run after every decoder step.
void visStep();

}  // namespace quelm
