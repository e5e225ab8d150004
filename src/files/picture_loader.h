// The imaging component's loader: a picture file of any size fitted into a 319 x 256 picture
// window or an icon transfer, with grey margins around it.
#pragma once

namespace quelm {

struct IconTransfer;

// The fitted size, the horizontal offset and the top margin of a width x height picture.
struct PictureFit {
  int width, height, offset, margin;
};
PictureFit fitPicture(int width, int height);

// 1 when loaded, else the imaging component's error code and the message the error window shows.
struct PictureLoad {
  int result;
  const char* message;
};
PictureLoad loadPicture(const char* fileName, IconTransfer* iconFile, int windowX);

// A PictureReader: loadPicture with its failure shown in the error window. 1 or 0.
int LoadPictureFile(const char* fileName, IconTransfer* iconFile, int windowX);

}  // namespace quelm
