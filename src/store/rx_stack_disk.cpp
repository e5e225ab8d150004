/*
 * Copies the completed pictures of the stack into PNG files and later feeds them through
 * StoreRxRow as if they were being received again. The way out goes from block to ReceivedPicture
 * to PNG file; the way back goes from PNG file to RGB bytes to screen-format rows. The list file
 * joins the two: its line order becomes the stack order, and a picture it does not name is not
 * restored. Both directions do nothing until the stack has been set up.
 */
#include "store/rx_stack_disk.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/display_info.h"
#include "gfx/picture_block.h"
#include "pixels/pixel_format.h"
#include "platform/dos_file.h"
#include "platform/png_file.h"
#include "platform/settings.h"
#include "rx/picture_png.h"
#include "store/rx_stack.h"

namespace quelm {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestPicture = 4 << 20;
constexpr std::size_t kLargestList = 4096;

// Numbers start at one: index 0 gives STACK_01.PNG and index 19 gives STACK_20.PNG. Restoring
// accepts only names of exactly this length, 12 characters, so a changed pattern needs a changed
// check there.
std::string pictureName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "STACK_%02d.PNG", i + 1);
  return name;
}

std::string inFolder(const std::string& name) { return (fs::path(kStackFolder) / name).string(); }

// The picture of a block, as the PNG writer takes it.
bool blockPicture(XmsHandle block, ReceivedPicture& picture) {
  const int b = displayInfo().bytesPerPixel;
  // Rows lie 1280 bytes apart in the buffer, room for 320 pixels of four bytes, even when the
  // display uses fewer bytes per pixel.
  for (int r = 0; r < kPictureRows; ++r)
    if (XmsFetch(picture.pixels.data() + r * 1280, block, pictureRowOffset(r, b), pictureRowBytes(b)) != 0) return false;
  picture.rows = kPictureRows;
  return true;
}

// One kept picture onto the stack, row by row as reception stores it.
bool restorePicture(const std::string& path, std::string& why) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  if (!platform::readPngFile(path, kLargestPicture, width, height, rgb, why)) return false;
  if (width != kPictureRowPixels || height != kPictureRows) {
    why = "not a picture of 320 x 256";
    return false;
  }
  const DisplayInfo& d = displayInfo();
  const PixelFormat format = formatOf(d.vesaMode, d.bytesPerPixel);
  uint8_t line[kPictureRowPixels * 4] = {};
  for (int r = 0; r < kPictureRows; ++r) {
    for (int x = 0; x < kPictureRowPixels; ++x) {
      const uint8_t* p = &rgb[(static_cast<std::size_t>(r) * kPictureRowPixels + x) * 3];
      storePixel(format, line + x * d.bytesPerPixel, p[0], p[1], p[2], true);
    }
    StoreRxRow(line, r);
  }
  // Row -1 ends the picture, whose 256 rows are over the 200 needed to join the stack. Without
  // this call the next picture's rows would be written over it.
  StoreRxRow(nullptr, -1);
  return true;
}

}  // namespace

bool stackKeptOnDisk() { return platform::onAirStandard(platform::platformSettings()); }

bool keepRxStackOnDisk() {
  std::error_code ec;
  // An empty stack still goes on when the folder exists, so that the list is emptied and old files
  // go; otherwise pictures deleted from the stack would return at the next start.
  if (!rxStackSetUp() || (!rxStackHoldsPictures() && !fs::exists(kStackFolder, ec))) return true;
  fs::create_directories(kStackFolder, ec);
  const RxStack& s = rxStack();
  std::string list, error;
  bool good = true;
  ReceivedPicture picture;
  for (int i = 0; i < s.pictureCount; ++i) {
    const std::string path = inFolder(pictureName(i));
    if (!blockPicture(s.blocks[static_cast<std::size_t>(i)], picture) || !writePicturePng(picture, path, error)) {
      std::fprintf(stderr, "quelm: received picture %d of the stack not kept in \"%s\": %s\n", i + 1, path.c_str(),
                   error.c_str());
      good = false;
      continue;
    }
    list += pictureName(i) + "\n";
  }
  platform::ReplacingFileWriter file(inFolder(kStackListName));
  if (!file.write(list.data(), list.size()) || !file.commit()) {
    std::fprintf(stderr, "quelm: the list of the received-pictures stack, \"%s\", could not be written\n",
                 inFolder(kStackListName).c_str());
    return false;
  }
  // Clears what a fuller stack left behind: with three pictures, STACK_04.PNG to STACK_20.PNG go.
  // A file that does not exist is no error here.
  for (int i = s.pictureCount; i < kStackMaxPictures; ++i) fs::remove(inFolder(pictureName(i)), ec);
  return good;
}

int restoreRxStackFromDisk() {
  if (!rxStackSetUp() || rxStackHoldsPictures()) return 0;
  const auto list = platform::readFileStart(inFolder(kStackListName), kLargestList);
  if (!list) return 0;
  std::istringstream names(std::string(list->begin(), list->end()));
  std::string name, why;
  int restored = 0;
  while (std::getline(names, name) && restored < kStackMaxPictures) {
    if (name.empty()) continue;
    // Only the names the station writes: the list cannot lead outside its folder.
    if (name.size() != 12 || name.compare(0, 6, "STACK_") != 0 || name.find('/') != std::string::npos) {
      std::fprintf(stderr, "quelm: %s: \"%s\" is not a stack picture's name; skipped\n", inFolder(kStackListName).c_str(),
                   name.c_str());
      continue;
    }
    if (restorePicture(inFolder(name), why)) ++restored;
    else std::fprintf(stderr, "quelm: received picture \"%s\" not taken back onto the stack: %s\n", inFolder(name).c_str(), why.c_str());
  }
  return restored;
}

}  // namespace quelm
