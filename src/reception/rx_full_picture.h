// The whole picture behind the RX window: a picture of a mode with a size of its own (PD) is
// shown fitted, and the save screen's JPEG and CMP writers take it whole for as long as the RX
// window still shows that fitted view.
#pragma once

#include "rx/wide_picture.h"

namespace quelm {

// At the end of a received picture: keeps it whole when it came in a mode of its own size, with
// the RX window's view of it as it stands now; otherwise nothing is kept.
void keepRxFullPicture();

// The picture kept, while the RX window shows what it showed when the picture ended; else null.
const WidePicture* rxFullPicture();

void resetRxFullPicture();

}  // namespace quelm
