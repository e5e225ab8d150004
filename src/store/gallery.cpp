#include "store/gallery.h"

namespace quelm {

// The gallery is not built yet.
void DrawGallery() {}
void GalleryKey(uint8_t) {}

}  // namespace quelm
