/*
 * Reads RGB frames from a V4L2 device through libv4l2. Opening negotiates the format, and the
 * camera object then owns the descriptor and a buffer of the agreed image size. Each frame is read
 * whole and copied row by row, which drops the padding between rows.
 */
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>

#include "platform/camera_source.h"

namespace quelm::platform {

namespace {

class V4l2Camera : public CameraSource {
 public:
  V4l2Camera(int fd, const v4l2_pix_format& format) : fd_(fd), format_(format), buffer_(format.sizeimage) {}
  ~V4l2Camera() override { v4l2_close(fd_); }

  bool nextFrame(CameraFrame& frame, std::string& error) override {
    const ssize_t got = v4l2_read(fd_, buffer_.data(), buffer_.size());
    const std::size_t rowBytes = std::size_t(format_.width) * 3;
    const std::size_t stride = format_.bytesperline ? format_.bytesperline : rowBytes;
    // The last row may come without its padding. With 720 pixels (2160 bytes) in a stride of 2176
    // and 576 rows, 2176 x 575 + 2160 = 1253360 bytes are enough.
    if (got < 0 || std::size_t(got) < stride * (format_.height - 1) + rowBytes) {
      error = std::string("cannot read a camera frame: ") + (got < 0 ? std::strerror(errno) : "frame too short");
      return false;
    }
    frame.width = int(format_.width);
    frame.height = int(format_.height);
    frame.rgb.resize(rowBytes * format_.height);
    for (unsigned y = 0; y < format_.height; ++y) std::memcpy(&frame.rgb[y * rowBytes], &buffer_[y * stride], rowBytes);
    return true;
  }

 private:
  int fd_;
  v4l2_pix_format format_;
  std::vector<uint8_t> buffer_;
};

}  // namespace

std::unique_ptr<CameraSource> openV4l2Camera(const std::string& device, std::string& error) {
  const int fd = v4l2_open(device.c_str(), O_RDWR);
  if (fd < 0) {
    error = "cannot open the camera \"" + device + "\": " + std::strerror(errno);
    return nullptr;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = 720;
  format.fmt.pix.height = 576;
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  // The driver may change the requested size and format and writes back what it chose, so the
  // result is checked and its own width and height are used.
  if (v4l2_ioctl(fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
      format.fmt.pix.width == 0 || format.fmt.pix.height == 0) {
    error = "the camera \"" + device + "\" gives no RGB frames";
    v4l2_close(fd);
    return nullptr;
  }
  return std::make_unique<V4l2Camera>(fd, format.fmt.pix);
}

}  // namespace quelm::platform
