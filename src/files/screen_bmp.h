// The whole screen written as SCREEN.BMP.
#pragma once

namespace quelm {

void WriteScreenBmp();

}  // namespace quelm
