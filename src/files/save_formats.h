// The eight formats a window is saved in: their names, extensions and writers, and what the
// imaging component is given for the first six.
#pragma once

#include "files/picture_contracts.h"

namespace quelm {

inline constexpr int kSaveFormatBmp = 6;
inline constexpr int kSaveFormatTiff = 7;

struct SaveFormat {
  const char* name;       // as the configuration dialog shows it
  const char* extension;  // ".JPG", ".CMP", ".BMP", ".TIF"
  PictureWriter writer;
  int imagingFormat;  // JPEG or CMP for the imaging component; 0 for the station's own writers
  int quality;        // the imaging component's quality factor
};

// The format of code 0-7 (a larger code is taken modulo 8).
const SaveFormat& saveFormat(int code);

}  // namespace quelm
