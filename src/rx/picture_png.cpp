#include "rx/picture_png.h"

#include <SDL.h>

#include <memory>

#include "core/mode_records.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "platform/png_file.h"
#include "platform/settings.h"
#include "rx/row_format.h"

namespace quelm {

namespace {

constexpr int kPublishedRobotRows = 240;

// The rows a picture file holds: with on_air = standard the lines the mode carries as today's
// stations send it (the Robot modes with a published timing send 240, from the window's top),
// otherwise the RX window's 256.
int pictureFileRows(int mode) {
  const uint8_t scan = modeDescriptor(mode).scanType;
  const bool robot = scan == kScanRobotAlt || scan == kScanRobotBoth || scan == kScanLuminance;
  const bool published = modeLinePeriod(mode).publishedMs > 0;
  return platform::onAirStandard(platform::platformSettings()) && robot && published ? kPublishedRobotRows
                                                                                       : kPictureHeight;
}

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The picture's rows seen as a surface in the screen's pixel format, or its whole picture where
// its mode has a size of its own (no copy).
Surface pictureSurface(const ReceivedPicture& picture, std::string& error) {
  const WidePicture& full = picture.full;
  if (full.mode >= 0 && !full.rgb.empty()) {
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(full.rgb.data()), full.width, full.height, 24,
                                                       full.width * 3, SDL_PIXELFORMAT_RGB24));
    if (!surface) error = SDL_GetError();
    return surface;
  }
  Uint32 format = SDL_PIXELFORMAT_RGB888;
  int depth = 32;
  switch (rowFormat()) {
    case PixelFormat::Rgb555:
      format = SDL_PIXELFORMAT_RGB555;
      depth = 16;
      break;
    case PixelFormat::Rgb565:
      format = SDL_PIXELFORMAT_RGB565;
      depth = 16;
      break;
    case PixelFormat::Bgrx32: break;
    default:
      format = SDL_PIXELFORMAT_BGR24;
      depth = 24;
      break;
  }
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), kPictureWidth,
                                                     pictureFileRows(picture.mode), depth, 1280, format));
  if (!surface) error = SDL_GetError();
  return surface;
}

}  // namespace

bool writePicturePng(const ReceivedPicture& picture, const std::string& path, std::string& error) {
  const Surface surface = pictureSurface(picture, error);
  return surface && platform::writePngFile(surface.get(), path, error);
}

std::string writeNewPicturePng(const ReceivedPicture& picture, const platform::NameSeries& name, std::string& error) {
  const Surface surface = pictureSurface(picture, error);
  return surface ? platform::writeNewPngFile(surface.get(), name, error) : std::string();
}

}  // namespace quelm
