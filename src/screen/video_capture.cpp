#include "screen/video_capture.h"

namespace quelm {

// The video card is not built yet: nothing is captured.
void videoCapture() {}

}  // namespace quelm
