// RegisterFilters and what the format codes mean to the caller.
#include <SDL2/SDL_image.h>

#include "files/camera_picture.h"
#include "files/imaging.h"

namespace quelm {

int RegisterFilters() {
  platform::setCameraPictureReader(readCameraPicture);
  const int wanted = IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP;
  return (IMG_Init(wanted) & wanted) == wanted ? 1 : kImageErrorUnsupported;
}

bool IsReadableFormat(int format) { return format >= kImageFormatBmp && format <= kImageFormatPng; }

bool RowsBottomFirst(int format) { return format == kImageFormatBmp || format == kImageFormatTga; }

}  // namespace quelm
