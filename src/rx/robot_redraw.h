// Robot colour pixels from the levels received, as the picture's levels stand, and the rows of
// a picture drawn again when the receiver's decision on its levels changed.
#pragma once

#include <cstdint>
#include <functional>

#include "rx/robot_colour_published.h"

namespace quelm {

// The pixel from a luminance and two colour differences as received, in the levels decided.
RobotRgb robotPixel(uint8_t y, uint8_t redDifference, uint8_t blueDifference, bool studio);

// A redraw marker taken from the ring (its slot's bytes): every row of its picture held before
// the row then in progress goes to `draw` anew in the screen format, as a ring slot holds it.
// Nothing when the receiver has moved on to another picture.
void redrawRobotRows(const uint8_t* marker, const std::function<void(const uint8_t* pixels, int row)>& draw);

}  // namespace quelm
