/*
 * Finds the shift between two pictures by minimising the mean squared error, first over whole
 * pixels and then in finer steps along one axis at a time. Each trial shift reads the source at
 * fractional positions and compares it with the decoded pixels inside a fixed margin. A separate
 * helper averages the brightness of a single column.
 */
#include "picture_placement.h"

#include <cmath>
#include <limits>

namespace quelm::testing {

namespace {

// The largest shift tried is 3 + 0.5 + 0.1 = 3.6 pixels, less than this margin, so clamped edge
// pixels do not affect the match when both pictures have the same size.
constexpr int kEdge = 8;

// The source's value of channel c at a fractional position (bilinear; clamped at the edges).
double sampled(const TestPicture& p, double x, double y, int c) {
  const auto channel = [&](int xi, int yi) {
    xi = xi < 0 ? 0 : xi >= p.width ? p.width - 1 : xi;
    yi = yi < 0 ? 0 : yi >= p.height ? p.height - 1 : yi;
    const Rgb& v = p.at(xi, yi);
    return double(c == 0 ? v.r : c == 1 ? v.g : v.b);
  };
  // Floor keeps the weights between 0 and 1 for negative positions too: x = -0.25 gives column -1
  // and ax = 0.75, where a plain cast would give column 0 and ax = -0.25.
  const double fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  const double ax = x - fx, ay = y - fy;
  const double top = channel(xi, yi) * (1 - ax) + channel(xi + 1, yi) * ax;
  const double bottom = channel(xi, yi + 1) * (1 - ax) + channel(xi + 1, yi + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

// Mean squared error of decoded(x, y) against source(x - dx, y - dy).
double shiftedError(const TestPicture& decoded, const TestPicture& source, int rows, double dx, double dy) {
  double error = 0;
  long count = 0;
  for (int y = kEdge; y < rows - kEdge; ++y)
    for (int x = kEdge; x < decoded.width - kEdge; ++x) {
      const Rgb& d = decoded.at(x, y);
      const double v[3] = {double(d.r), double(d.g), double(d.b)};
      for (int c = 0; c < 3; ++c) {
        // The shift is subtracted, so a positive dx means the decoded picture lies to the right of
        // the source.
        const double e = v[c] - sampled(source, x - dx, y - dy, c);
        error += e * e;
      }
      count += 3;
    }
  return error / static_cast<double>(count);
}

// The best of `steps` shifts either side of the present one along one axis, `step` apart.
double bestAlong(const TestPicture& decoded, const TestPicture& source, int rows, Placement at, bool alongX,
                 double step, int steps) {
  double best = alongX ? at.x : at.y;
  double bestError = std::numeric_limits<double>::infinity();
  // The centre is kept apart because best changes while the loop runs.
  const double centre = best;
  for (int i = -steps; i <= steps; ++i) {
    const double s = centre + i * step;
    const double e = alongX ? shiftedError(decoded, source, rows, s, at.y) : shiftedError(decoded, source, rows, at.x, s);
    if (e < bestError) bestError = e, best = s;
  }
  return best;
}

}  // namespace

Placement picturePlacement(const TestPicture& decoded, const TestPicture& source, int rows) {
  Placement p;
  double bestError = std::numeric_limits<double>::infinity();
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const double e = shiftedError(decoded, source, rows, dx, dy);
      if (e < bestError) bestError = e, p = {double(dx), double(dy)};
    }
  // Five steps of 0.1 reach half a pixel around the whole-pixel result, and five of 0.02 reach one
  // coarse step around that. A shift of 1.34 is approached as 1, 1.3, 1.34. The y search already
  // uses the x just refined.
  for (const double step : {0.1, 0.02}) {
    p.x = bestAlong(decoded, source, rows, p, true, step, 5);
    p.y = bestAlong(decoded, source, rows, p, false, step, 5);
  }
  return p;
}

double columnBrightness(const TestPicture& picture, int x, int rows) {
  double sum = 0;
  for (int y = 0; y < rows; ++y) {
    const Rgb& v = picture.at(x, y);
    sum += double(v.r) + v.g + v.b;
  }
  // Rows must be above zero. A column of pixels (30, 60, 90) gives 60.
  return sum / (3.0 * rows);
}

}  // namespace quelm::testing
