/*
 * Turns a picture file into a camera frame of packed triples, top row first. ImageInfo supplies
 * the size, a 24-bit bitmap is allocated for the loader, and the row callback copies each
 * delivered band into the frame. The value 1 carries success from step to step; another value
 * skips the remaining steps and ends up as the error text.
 */
#include "files/camera_picture.h"

#include <cstring>

#include "files/imaging.h"

namespace quelm {

namespace {

std::string whyNot(int result) {
  switch (result) {
    case kImageErrorOpen: return "it cannot be opened (missing, unreadable or not a regular file)";
    case kImageErrorUnknownFormat: return "it is not a picture file";
    case kImageErrorDamaged: return "the file is damaged";
    case kImageErrorTooLarge: return "the picture is too large";
    case kImageErrorNoMemory: return "out of memory";
    default: return "its format is not supported";
  }
}

}  // namespace

bool readCameraPicture(const std::string& path, platform::CameraFrame& frame, std::string& error) {
  const ImageFileInfo info = ImageInfo(path);
  int result = info.result;
  Bitmap bitmap;
  if (result == 1) {
    DescribeBitmap(bitmap, info.width, info.height, 24);
    result = AllocateBitmap(bitmap);
  }
  if (result == 1) {
    frame.width = info.width;
    frame.height = info.height;
    frame.rgb.assign(static_cast<std::size_t>(info.width) * info.height * 3, 0);
    const bool bottomFirst = RowsBottomFirst(info.format);
    // Counts rows over all callback calls, whereas i starts again at 0 in each band.
    int row = 0;
    result = LoadImageFile(
        path, bitmap,
        [&](const uint8_t* rows, int count, int stride) {
          for (int i = 0; i < count; ++i, ++row) {
            const uint8_t* in = rows + static_cast<std::ptrdiff_t>(i) * stride;
            // With 100 rows stored bottom first, the first delivered row goes to frame row 99 and
            // the last to row 0.
            uint8_t* out = &frame.rgb[static_cast<std::size_t>(bottomFirst ? info.height - 1 - row : row) * info.width * 3];
            for (int x = 0; x < info.width; ++x, in += 3, out += 3) {
              // The loader's triples run blue, green, red, so the outer two bytes change places.
              out[0] = in[2];
              out[1] = in[1];
              out[2] = in[0];
            }
          }
          return 1;
        },
        24);
  }
  FreeBitmap(bitmap);
  if (result == 1) return true;
  // A load that fails midway may have filled some rows; emptying the frame keeps a partial picture
  // from the caller.
  frame = {};
  error = "cannot read the camera picture \"" + path + "\": " + whyNot(result);
  return false;
}

}  // namespace quelm
