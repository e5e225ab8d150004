// What feeds the video digitiser card: a camera, or a picture file standing for one. Each
// frame comes as rows of red, green, blue bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace quelm::platform {

struct CameraFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width x height x 3, top row first
};

class CameraSource {
 public:
  virtual ~CameraSource() = default;
  // The next frame; false with the reason in `error` when none can be had.
  virtual bool nextFrame(CameraFrame& frame, std::string& error) = 0;
};

// Reads a picture file into a frame; false with the reason in `error`. The imaging component
// hands its reader down once, so that a camera picture meets the loader's checks and limits.
using CameraPictureReader = bool (*)(const std::string& path, CameraFrame& frame, std::string& error);
void setCameraPictureReader(CameraPictureReader reader);
// A picture file read by the installed reader, the same frame every time.
std::unique_ptr<CameraSource> openPictureCamera(const std::string& path, std::string& error);
// A V4L2 capture device through libv4l2, which converts the camera's format to RGB.
std::unique_ptr<CameraSource> openV4l2Camera(const std::string& device, std::string& error);

// The camera the settings name (video_camera); null for none, or when it cannot be opened,
// with the reason in `error`.
std::unique_ptr<CameraSource> openConfiguredCamera(const PlatformSettings& settings, std::string& error);

}  // namespace quelm::platform
