// The icon gallery and its selection window.
#pragma once

#include <cstdint>

namespace quelm {

void DrawGallery();
// A cursor-block scan code, or one of the gallery's control keys and "+" and "-".
void GalleryKey(uint8_t key);

}  // namespace quelm
