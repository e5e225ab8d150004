// The TIFF writer: a 192-byte little-endian header with one directory of 13 entries, then
// 319 x 256 pixels of red, green, blue, top row first, in one strip.
#include <cstdint>
#include <vector>

#include "files/window_file.h"
#include "files/window_writers.h"

namespace quelm {

namespace {

constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;

struct TiffEntry {
  uint16_t tag, type;
  uint32_t count, value;
};

constexpr TiffEntry kDirectory[13] = {
    {254, kShort, 1, 0},   {256, kShort, 1, 319},    {257, kShort, 1, 256},    {258, kShort, 3, 186},
    {259, kShort, 1, 1},   {262, kShort, 1, 2},      {273, kLong, 1, 192},     {277, kShort, 1, 3},
    {278, kShort, 1, 256}, {279, kLong, 1, 244'992}, {282, kRational, 1, 170}, {283, kRational, 1, 178},
    {284, kShort, 1, 1},
};

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> tiffHeader() {
  std::vector<uint8_t> h = {'I', 'I'};
  put(h, 42, 2);
  put(h, 8, 4);
  put(h, 13, 2);
  for (const TiffEntry& e : kDirectory) {
    put(h, e.tag, 2);
    put(h, e.type, 2);
    put(h, e.count, 4);
    put(h, e.value, 4);  // a single SHORT sits in the first two bytes
  }
  put(h, 0, 4);
  for (int resolution = 0; resolution < 2; ++resolution) {
    put(h, 300, 4);
    put(h, 1, 4);
  }
  for (int sample = 0; sample < 3; ++sample) put(h, 8, 2);
  return h;
}

}  // namespace

int WriteWindowTiff(const char* fileName, IconTransfer* iconFile, int sourceWindow) {
  const WindowFileLayout layout{tiffHeader(), false, true, 957, "Error: Writing to file"};
  return writeWindowFile(layout, fileName, iconFile, sourceWindow);
}

}  // namespace quelm
