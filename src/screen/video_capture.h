// The video digitiser's live and frozen picture in the TX window.
#pragma once

namespace quelm {

// The Ctrl-F8 command.
void videoCapture();

}  // namespace quelm
