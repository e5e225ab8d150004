// The video digitiser's camera picture file, read as the loader reads pictures: a regular file
// only, within the imaging component's size limits, every format the component reads.
#pragma once

#include <string>

#include "platform/camera_source.h"

namespace quelm {

// The picture at its own size as a camera frame; false with the reason in `error`.
bool readCameraPicture(const std::string& path, platform::CameraFrame& frame, std::string& error);

}  // namespace quelm
