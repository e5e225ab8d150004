// Robot colour pictures received with every row in its place: each row of the picture sent has
// its own grey, far from its neighbours', and comes out at its own row number.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "core/mode_records.h"
#include "decode_helpers.h"
#include "modes/mode_table.h"
#include "platform/settings.h"
#include "rx/picture_png.h"
#include "temp_dir.h"

namespace quelm::testing {
namespace {

uint8_t rowGrey(int y) { return static_cast<uint8_t>((y * 97) % 256); }

TestPicture greyRows() {
  TestPicture p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y) = {rowGrey(y), rowGrey(y), rowGrey(y)};
  return p;
}

// The mean green of row y over the middle of the picture.
double rowLevel(const ReceivedPicture& p, int y) {
  double sum = 0;
  for (int x = 40; x < 280; ++x) sum += decodedPixel(p, x, y).g;
  return sum / 240;
}

TEST(RobotRows, EveryRowInItsPlace) {
  for (int mode : {22, 23}) {
    resetStation(mode);
    PictureCollector c = receiveSamples(sstvSignal(mode, greyRows(), SignalOptions{11025}), 11025);
    ASSERT_EQ(c.pictures().size(), 1u) << "mode " << mode;
    const ReceivedPicture& p = c.pictures()[0];
    EXPECT_EQ(p.rows, 240) << "mode " << mode;
    int misplaced = 0;
    for (int y = 0; y < 240; ++y) {
      const bool inPlace = std::abs(rowLevel(p, y) - rowGrey(y)) < 6;
      misplaced += !inPlace;
      EXPECT_TRUE(inPlace) << "mode " << mode << " row " << y << ": " << rowLevel(p, y) << " for " << int{rowGrey(y)};
      if (misplaced > 5) break;
    }
  }
}

// A picture file holds the rows the mode carries: with on_air = standard the 240 of a Robot mode
// as published (no black rows under it), else the RX window's 256.
TEST(RobotRows, PictureFilesHoldTheRowsTheModeCarries) {
  struct Case {
    const char* onAir;
    int mode;
    int rows;
  };
  TempDir dir;
  resetModeTable();
  for (const Case c : {Case{"standard", 22, 240}, Case{"standard", 23, 240}, Case{"standard", 19, 240},
                       Case{"standard", 0, 256}, Case{"original", 22, 256}}) {
    platform::platformSettings().onAir = c.onAir;
    ReceivedPicture picture;
    picture.mode = c.mode;
    const std::string path = (dir.path() / "p.png").string();
    std::string error;
    ASSERT_TRUE(writePicturePng(picture, path, error)) << error;
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->h, c.rows) << c.onAir << " mode " << c.mode;
    SDL_FreeSurface(read);
  }
  platform::platformSettings() = {};
}

}  // namespace
}  // namespace quelm::testing
