// The whole 640 x 480 screen written as "SCREEN.BMP" into the current directory (Alt-F1).
#pragma once

namespace quelm {

void WriteScreenBmp();

}  // namespace quelm
