// Where a received picture lands against the picture sent: the fractional shift, in columns and
// rows, at which the source laid over it matches best (the source interpolated bilinearly).
#pragma once

#include "test_picture.h"

namespace quelm::testing {

struct Placement {
  double x = 0;  // columns to the right of where the sender put the picture
  double y = 0;  // rows down
};

// The shift of `decoded` against `source` over their first `rows` rows less 8 px at each edge,
// found to 0.02 px within 3 px either way.
Placement picturePlacement(const TestPicture& decoded, const TestPicture& source, int rows);

// The mean brightness (0-255, over the three channels) of column `x` of the first `rows` rows.
double columnBrightness(const TestPicture& picture, int x, int rows);

}  // namespace quelm::testing
