// The whole station headless with a picture file as its camera: the frozen frame lands in the
// TX window, F7 copies it across, F8 shows it doubled and gives both windows back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tool_run.h"

namespace quelm {
namespace {

TEST(CameraScript, FrozenFrameCopiedZoomedAndBack) {
  testing::InTempDir dir;
  // Left half red, right half blue, the lower part green, at the card's 360 x 288.
  std::vector<uint32_t> picture(360 * 288);
  for (int y = 0; y < 288; ++y)
    for (int x = 0; x < 360; ++x) picture[y * 360 + x] = y >= 150 ? 0x28C828 : x < 180 ? 0xC82828 : 0x2828C8;
  testing::writeBmp("camera.bmp", 360, 288, picture);
  std::ofstream("QUELM.INI") << "audio_input = none\naudio_output = none\nvideo_camera = file\nvideo_camera_file = camera.bmp\n";
  std::ofstream("keys.txt") << "type dl1abc\nkey Return\nkey H\nkey Ctrl-F8\nkey Return\nshot frozen.png\n"
                               "key F7\nkey F8\nshot zoom.png\nkey Return\nshot after.png\n";
  std::string output;
  ASSERT_EQ(testing::runTool(dir.path().string(), "script keys.txt --shots .", output), 0) << output;
  const testing::Png frozen = testing::readPng("frozen.png"), zoom = testing::readPng("zoom.png"),
                     after = testing::readPng("after.png");
  ASSERT_EQ(frozen.width, 640);
  ASSERT_EQ(zoom.width, 640);
  ASSERT_EQ(after.width, 640);
  // Card column 180 is TX column 160; card row 150 window row 150.
  EXPECT_EQ(frozen.at(100, 182 + 50), 0xC82728u);
  EXPECT_EQ(frozen.at(200, 182 + 50), 0x2827C8u);
  EXPECT_EQ(frozen.at(100, 182 + 200), 0x28C728u);
  // Zoomed: window row 50 on screen rows 100-101, column 100 at screen columns 200-201.
  EXPECT_EQ(zoom.at(200, 100), after.at(321 + 100, 182 + 50));
  EXPECT_EQ(zoom.at(201, 101), 0xC82728u);
  EXPECT_EQ(zoom.at(400, 100), 0x2827C8u);
  // Afterwards: the frozen frame in both windows, the divider between them as it was.
  for (int y = 182; y <= 437; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(after.at(x, y), frozen.at(x >= 321 ? x - 321 : x, y)) << x << "," << y;
}

}  // namespace
}  // namespace quelm
