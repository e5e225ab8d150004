#include "rx/picture_png.h"

#include <SDL.h>

#include "gfx/display_info.h"
#include "platform/png_file.h"

namespace quelm {

bool writePicturePng(const ReceivedPicture& picture, const std::string& path, std::string& error) {
  const DisplayInfo& d = displayInfo();
  Uint32 format = SDL_PIXELFORMAT_RGB888;
  int depth = 32;
  if (d.vesaMode == kVesaMode15Bit) {
    format = SDL_PIXELFORMAT_RGB555;
    depth = 16;
  } else if (d.vesaMode == kVesaMode16Bit) {
    format = SDL_PIXELFORMAT_RGB565;
    depth = 16;
  } else if (d.bytesPerPixel != 4) {
    format = SDL_PIXELFORMAT_BGR24;
    depth = 24;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), kPictureWidth,
                                                            kPictureHeight, depth, 1280, format);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = platform::writePngFile(surface, path, error);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace quelm
