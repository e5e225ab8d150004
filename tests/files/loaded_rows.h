// Running LoadImageFile and SaveImageFile with callbacks that record what passed through them.
#pragma once

#include <string>
#include <vector>

#include "picture_writers.h"

namespace quelm::testing {

struct LoadedRows {
  int result = 0;
  int calls = 0;
  int largestBlock = 0;
  bool stridesRight = true;   // every call gave the bitmap's row stride
  std::vector<uint8_t> rows;  // every delivered row, in delivery order
};

// Loads `file` into a width x height bitmap.
LoadedRows loadRows(const std::string& file, int width, int height);

// The delivered rows as a picture, top row first.
Picture asPicture(const LoadedRows& loaded, int width, int height, bool bottomFirst);

// Saves `picture` through the row callback; `calls` counts the callback's calls.
int savePicture(const std::string& file, const Picture& picture, int format, int quality, int* calls = nullptr);

// The largest difference of any colour component between two pictures of the same size. With
// `block` set, pixels within 4 of the edges of block x block squares are left out: lossy codecs
// blur colour edges.
int largestDifference(const Picture& a, const Picture& b, int block = 0);
// The mean absolute difference over all colour components.
double meanDifference(const Picture& a, const Picture& b);

}  // namespace quelm::testing
