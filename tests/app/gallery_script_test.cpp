// The gallery at the headless station, driven by key files: the TX window stored as icon 0,
// its thumbnail shown, the icon copied into the RX window and, in a second run that finds the
// icon on disk, deleted again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "store/icon_thumbnail.h"
#include "temp_dir.h"

namespace quelm {
namespace {

// A screenshot loaded for pixel comparison. A file that cannot be loaded leaves the surface empty,
// so ok() must be checked before at(), which tests neither the surface nor the coordinates.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Whatever format the image file has, the pixels become 32 bits wide, which the 4-byte steps
    // in at() rely on.
    if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0));
    SDL_FreeSurface(loaded);
  }
  bool ok() const { return surface_ && surface_->w == 640 && surface_->h == 480; }
  uint32_t at(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    // The top byte of this format carries no colour, so it is masked off before comparing.
    return *reinterpret_cast<const uint32_t*>(row + 4 * x) & 0xFFFFFF;
  }
  // Compares at the same coordinates in both shots; both corners belong to the rectangle.
  bool same(const Shot& other, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (at(x, y) != other.at(x, y)) return false;
    return true;
  }
  bool all(uint32_t colour, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (at(x, y) != colour) return false;
    return true;
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

// Overwrites keys.txt in the current folder and runs the tool there, so files left by one run are
// found by the next. Zero means the tool ended without an error.
int runScript(const std::string& keys) {
  std::ofstream("keys.txt") << keys;
  return std::system((std::string(QUELM_TOOL_PATH) + " script keys.txt --shots shots").c_str());
}

constexpr uint32_t kEmptySlot = 0x5A5A5A;
// Both ends are inclusive: columns 10 to 60 and rows 58 to 98 make 51 x 41 pixels, the bounds of
// the thumbnail loops below.
constexpr int kSlotX0 = 10, kSlotY0 = 58, kSlotX1 = 60, kSlotY1 = 98;  // slot 0's thumbnail

// Two runs share one folder: the first stores and copies the icon, the second has only the file on
// disk to show it from.
TEST(GalleryScript, StoresTheTxWindowAsIconZeroCopiesItToTheRxWindowAndDeletesIt) {
  testing::InTempDir dir;
  ASSERT_EQ(runScript("# first start: the callsign, stamped into the TX window\n"
                      "type dl1xyz\nkey Return\nkey Alt-I\nshot start.png\n"
                      "key Ctrl-W\nshot stored.png\n"
                      "key Ctrl-R\nshot copied.png\n"),
            0);
  EXPECT_EQ(std::filesystem::file_size("ICON_00.IMG"), 335024u);  // 32-bit pixels

  const Shot start("shots/start.png"), stored("shots/stored.png"), copied("shots/copied.png");
  ASSERT_TRUE(start.ok() && stored.ok() && copied.ok());
  EXPECT_TRUE(start.all(kEmptySlot, kSlotX0, kSlotY0, kSlotX1, kSlotY1));
  // These are the lowest 30 rows of the TX window, which spans rows 182 to 437.
  EXPECT_FALSE(start.all(0x808080, 0, 408, 318, 437)) << "the callsign is missing from the TX window";
  // The thumbnail samples TX rows i x 256 / 41 at the thumbnail columns.
  for (int i = 0; i < 41; ++i)
    for (int j = 0; j < 51; ++j)
      ASSERT_EQ(stored.at(kSlotX0 + j, kSlotY0 + i), stored.at(thumbnailSourceColumn(j, 4), 182 + i * 256 / 41))
          << "thumbnail row " << i << " column " << j;
  EXPECT_FALSE(stored.all(kEmptySlot, kSlotX0, kSlotY0, kSlotX1, kSlotY1));
  // Both windows are read from the same shot: RX column 321 + x must repeat TX column x, so x =
  // 318 is compared with screen column 639.
  for (int y = 182; y <= 437; ++y)
    for (int x = 0; x < 319; ++x) ASSERT_EQ(copied.at(321 + x, y), copied.at(x, y)) << x << ", " << y;

  ASSERT_EQ(runScript("shot start2.png\nkey Ctrl-D\nshot question.png\nkey Return\nshot deleted.png\n"), 0);
  EXPECT_FALSE(std::filesystem::exists("ICON_00.IMG"));
  const Shot start2("shots/start2.png"), question("shots/question.png"), deleted("shots/deleted.png");
  ASSERT_TRUE(start2.ok() && question.ok() && deleted.ok());
  // Nothing is stored in this run before the shot, so a thumbnail equal to the earlier one must
  // come from ICON_00.IMG.
  EXPECT_TRUE(start2.same(stored, kSlotX0, kSlotY0, kSlotX1, kSlotY1)) << "the icon on disk is not shown";
  EXPECT_FALSE(question.same(start2, 4, 57, 4 + 124, 57 + 44)) << "no question beside slot 0";
  EXPECT_TRUE(deleted.all(kEmptySlot, kSlotX0, kSlotY0, kSlotX1, kSlotY1));
}

}  // namespace
}  // namespace quelm
