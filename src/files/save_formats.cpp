/*
 * Maps a save format code to its writer and settings through one constant table.
 */
#include "files/save_formats.h"

#include "files/imaging.h"
#include "files/picture_saver.h"
#include "files/window_writers.h"

namespace quelm {

const SaveFormat& saveFormat(int code) {
  // The position is the code: kSaveFormatBmp and kSaveFormatTiff rely on entries 6 and 7 staying
  // in place.
  static const SaveFormat kFormats[8] = {
      {"JPG LOW-Q    ", ".JPG", SavePictureFile, kImageFormatJpeg, 130},
      {"JPG MEDIUM-Q ", ".JPG", SavePictureFile, kImageFormatJpeg, 35},
      {"JPG HIGH-Q   ", ".JPG", SavePictureFile, kImageFormatJpeg, 7},
      {"CMP LOW-Q    ", ".CMP", SavePictureFile, kImageFormatCmp, -6},
      {"CMP MEDIUM-Q ", ".CMP", SavePictureFile, kImageFormatCmp, -4},
      {"CMP HIGH-Q   ", ".CMP", SavePictureFile, kImageFormatCmp, -2},
      {"BMP (24-bit) ", ".BMP", WriteWindowBmp, 0, 0},
      {"TIF (24-bit) ", ".TIF", WriteWindowTiff, 0, 0},
  };
  // The mask keeps the index inside the table: 9 selects entry 1.
  return kFormats[code & 7];
}

}  // namespace quelm
