/*
 * Makes the picture file names and hands them, as a callback taking the number of the try, to
 * writeNewPicturePng. Numbered names scan the folder once, in the constructor, and next_ then
 * carries the count from picture to picture; offset names are worked out afresh from each
 * picture's row counts.
 */
#include "app/decode_names.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "modes/mode_line_periods.h"
#include "modes/mode_short_names.h"
#include "platform/virtual_counter.h"
#include "rx/picture_png.h"

namespace quelm {

namespace {

namespace fs = std::filesystem;

std::string numberedName(int number) {
  char name[24];
  std::snprintf(name, sizeof name, "rx_%03d.png", number);
  return name;
}

// NNN of "rx_NNN.png", or 0.
int numberOf(std::string_view name) {
  if (name.size() < 8 || name.substr(0, 3) != "rx_" || name.substr(name.size() - 4) != ".png") return 0;
  const std::string_view digits = name.substr(3, name.size() - 7);
  // Nine digits at most keep the sum within an int; a longer number counts as 0, like any other
  // name that does not fit.
  if (digits.size() > 9) return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

int highestPictureNumber(const std::string& folder) {
  int highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    highest = std::max(highest, numberOf(it->path().filename().string()));
  return highest;
}

std::string offsetStem(const std::string& recording, int seconds, int mode) {
  return fs::path(recording).stem().string() + "_" + std::to_string(seconds / 60) + "m" +
         (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "s_" + modeShortName(mode);
}

int pictureStartSeconds(const ReceivedPicture& picture) {
  const uint64_t lines = modeLinePeriod(picture.mode).receivedCounts * static_cast<uint64_t>(picture.firstRow + 1);
  // The counts are unsigned, so a picture whose lines reach back before the recording's start is
  // held at 0 instead of wrapping to a huge time.
  const uint64_t start = picture.firstRowCount > lines ? picture.firstRowCount - lines : 0;
  return static_cast<int>(start / platform::kCountsPerSecond);
}

DecodeNames::DecodeNames(PictureNaming naming, std::string folder, std::string recording)
    : naming_(naming), folder_(std::move(folder)), recording_(std::move(recording)),
      next_(highestPictureNumber(folder_) + 1) {}

std::string DecodeNames::write(const ReceivedPicture& picture, std::string& error) {
  if (naming_ == PictureNaming::Offset) {
    const std::string stem =
        (fs::path(folder_) / offsetStem(recording_, pictureStartSeconds(picture), picture.mode)).string();
    return writeNewPicturePng(picture, [&](int n) { return platform::numberedName(stem, ".png", n); }, error);
  }
  int number = next_;
  // The lambda notes each number it tries. With next_ at 8 and a third try (n = 3), number is 10,
  // and next_ becomes 11 once the file is written. A failed write leaves next_ as it was.
  const std::string path = writeNewPicturePng(
      picture, [&](int n) { return (fs::path(folder_) / numberedName(number = next_ + n - 1)).string(); }, error);
  if (!path.empty()) next_ = number + 1;
  return path;
}

}  // namespace quelm
