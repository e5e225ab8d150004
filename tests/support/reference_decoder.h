// An independent SSTV decoder for tests, written from the published mode timings (sstv_timings)
// and nothing of the station: the audio's instantaneous frequency from a quadrature mixer, the
// picture's start from the line syncs laid over the whole picture at the published line period,
// and every pixel the mean frequency over its published interval. It tells how a standard
// receiver sees a transmission, and measures the line period actually sent.
#pragma once

#include <vector>

#include "test_picture.h"

namespace quelm::testing {

struct ReferenceDecoding {
  TestPicture picture;         // the published pixels per scan wide, the mode's lines (PD: rows) high
  double linePeriodMs = 0;     // fitted through the centres of the line syncs
  double slantPixels = 0;      // how far the last line's sync lies from the published timing, in pixels
};

// Decodes the first picture of `mode` (0 to 23, PD 27 to 33) in `samples`, `lines` lines of it (0: as many
// as the mode has); full-range levels.
ReferenceDecoding referenceDecode(const std::vector<float>& samples, int sampleRate, int mode, int lines = 0);

// PSNR in dB of `decoded` against `source` (both RGB) over rows [firstRow, lastRow] and all
// but 4 columns at each side, at the best alignment within 3 pixels and rows; `source` is
// resampled to the width of `decoded`.
double picturePsnr(const TestPicture& decoded, const TestPicture& source, int firstRow, int lastRow);

}  // namespace quelm::testing
