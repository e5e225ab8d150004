#include "store/gallery.h"

#include "store/rx_stack.h"

namespace quelm {

// The gallery's slots and cursor are not built yet; drawing it already sets up the
// received-pictures stack, so that received pictures are kept and slot 13 shows them.
void DrawGallery() {
  if (!rxStackSetUp()) SetUpRxStack();
  ShowStackPicture(shownStackBlock());
}

void GalleryKey(uint8_t) {}

}  // namespace quelm
