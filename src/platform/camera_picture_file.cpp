/*
 * Serves one still picture as an endless camera, and picks the camera that the settings ask for.
 * The picture is read once, at opening, through the installed reader, which must therefore be set
 * beforehand.
 */
#include "platform/camera_source.h"

namespace quelm::platform {

namespace {

CameraPictureReader pictureReader = nullptr;

class PictureCamera : public CameraSource {
 public:
  explicit PictureCamera(CameraFrame frame) : frame_(std::move(frame)) {}
  bool nextFrame(CameraFrame& frame, std::string&) override {
    // A copy, so the caller may alter its frame without spoiling the next one.
    frame = frame_;
    return true;
  }

 private:
  CameraFrame frame_;
};

}  // namespace

void setCameraPictureReader(CameraPictureReader reader) { pictureReader = reader; }

std::unique_ptr<CameraSource> openPictureCamera(const std::string& path, std::string& error) {
  if (!pictureReader) {
    error = "cannot read the camera picture \"" + path + "\": no picture reader is installed";
    return nullptr;
  }
  CameraFrame frame;
  if (!pictureReader(path, frame, error)) return nullptr;
  return std::make_unique<PictureCamera>(std::move(frame));
}

std::unique_ptr<CameraSource> openConfiguredCamera(const PlatformSettings& settings, std::string& error) {
  if (settings.videoCamera == "file") return openPictureCamera(settings.videoCameraFile, error);
  if (settings.videoCamera == "v4l2") return openV4l2Camera(settings.videoCameraDevice, error);
  // Other settings leave `error` untouched, unlike a picture camera that failed to open.
  return nullptr;
}

}  // namespace quelm::platform
