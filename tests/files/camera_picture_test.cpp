// A picture file as the video digitiser's camera is read as the loader reads pictures: its
// colours kept, and a FIFO, a damaged file or a picture beyond the size limits refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/imaging.h"
#include "picture_writers.h"
#include "platform/camera_source.h"
#include "temp_dir.h"

namespace quelm {
namespace {

using namespace quelm::testing;

TEST(CameraPicture, FrameAsTheLoaderReadsItAndBadFilesRefused) {
  InTempDir dir;
  ASSERT_EQ(RegisterFilters(), 1);
  const Picture picture = gradientPicture(36, 20);
  writeBytes("CAMERA.BMP", bmp24(picture, false));
  std::string error;
  auto camera = platform::openPictureCamera("CAMERA.BMP", error);
  ASSERT_NE(camera, nullptr) << error;
  platform::CameraFrame frame;
  ASSERT_TRUE(camera->nextFrame(frame, error));
  ASSERT_EQ(frame.width, 36);
  ASSERT_EQ(frame.height, 20);
  for (int y : {0, 7, 19})
    for (int x : {0, 13, 35}) {
      const uint8_t* bgr = picture.pixel(x, y);
      const uint8_t* rgb = &frame.rgb[(static_cast<std::size_t>(y) * 36 + x) * 3];
      EXPECT_EQ(rgb[0], bgr[2]) << x << "," << y;
      EXPECT_EQ(rgb[1], bgr[1]) << x << "," << y;
      EXPECT_EQ(rgb[2], bgr[0]) << x << "," << y;
    }

  ASSERT_EQ(::mkfifo("FIFO.PNG", 0644), 0);
  writeBytes("WIDE.PNG", png(gradientPicture(kMaxImageSide + 8, 1)));
  writeBytes("CUT.BMP", bmp24(picture, false).substr(0, 700));
  const std::pair<const char*, const char*> refused[] = {
      {"FIFO.PNG", "cannot be opened"}, {"WIDE.PNG", "too large"}, {"CUT.BMP", "damaged"}, {"MISSING.BMP", "cannot be opened"}};
  for (const auto& [name, says] : refused) {
    SCOPED_TRACE(name);
    error.clear();
    EXPECT_EQ(platform::openPictureCamera(name, error), nullptr);
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace quelm
