// Pictures of a mode's own size (the further modes, up to 800 x 616): the receiver writes their
// full rows here, beside the RX window, and publishes the window's view of them into the row
// ring, fitted to 319 x 256 by area averaging (as the loader fits pictures) as their rows
// arrive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pixels/area_average.h"

namespace quelm {

inline constexpr int kWideColumns = 800;
inline constexpr int kFittedColumns = 319;
inline constexpr int kFittedRows = 256;

// A picture in 8-bit RGB, rows of 3 x width bytes.
struct WidePicture {
  int mode = -1;  // -1: none
  int width = 0;
  int height = 0;
  int rows = 0;  // rows received, from the top
  std::vector<uint8_t> rgb;
};

struct WideReception {
  // The scans of the line being received: luminance of the even row, R-Y, B-Y, luminance of the
  // odd row.
  std::array<std::array<uint8_t, kWideColumns>, 4> scans{};
  WidePicture inProgress;
  WidePicture finished;  // the last picture ended, for the foreground to take with its end marker
  std::vector<uint8_t> fitted = std::vector<uint8_t>(kFittedColumns * kFittedRows * 3);  // the RX window's view
  std::unique_ptr<AreaAverager> fitting;  // the view of the picture in progress
  int fittedRows = 0;                     // rows of the view published
};

WideReception& wideReception();

// The line just received (rows 2 line and 2 line + 1 of mode m's picture): converted from the
// studio-range scans into the picture, and the fitted rows it completes published.
void storeRowPair(int mode, int line);

// The picture in progress has ended: it becomes the finished one (when it has rows).
void finishWidePicture();

// Everything back to no picture, the scans of the line cleared.
void resetWideReception();

}  // namespace quelm
