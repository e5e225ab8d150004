#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/camera_source.h"

namespace quelm::platform {

namespace {

class PictureCamera : public CameraSource {
 public:
  explicit PictureCamera(CameraFrame frame) : frame_(std::move(frame)) {}
  bool nextFrame(CameraFrame& frame, std::string&) override {
    frame = frame_;
    return true;
  }

 private:
  CameraFrame frame_;
};

}  // namespace

std::unique_ptr<CameraSource> openPictureCamera(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot read the camera picture \"" + path + "\": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) {
    error = "cannot convert the camera picture \"" + path + "\": " + SDL_GetError();
    return nullptr;
  }
  CameraFrame frame;
  frame.width = rgb->w;
  frame.height = rgb->h;
  frame.rgb.resize(std::size_t(rgb->w) * rgb->h * 3);
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&frame.rgb[std::size_t(y) * rgb->w * 3], static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch,
                std::size_t(rgb->w) * 3);
  SDL_FreeSurface(rgb);
  return std::make_unique<PictureCamera>(std::move(frame));
}

std::unique_ptr<CameraSource> openConfiguredCamera(const PlatformSettings& settings, std::string& error) {
  if (settings.videoCamera == "file") return openPictureCamera(settings.videoCameraFile, error);
  if (settings.videoCamera == "v4l2") return openV4l2Camera(settings.videoCameraDevice, error);
  return nullptr;
}

}  // namespace quelm::platform
