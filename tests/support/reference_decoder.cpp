#include "reference_decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "sstv_timings.h"

namespace quelm::testing {

namespace {

constexpr double kCentreHz = 1900;
constexpr std::size_t kParts = static_cast<std::size_t>(Part::PairBlueDiff) + 1;

// The instantaneous frequency at every sample: mixed down around 1900 Hz, low-passed (a
// Hann-windowed sinc at 1200 Hz, about 0.6 ms long) and differentiated in phase. The filter's
// delay is taken out.
std::vector<double> instantaneousFrequency(const std::vector<float>& x, int rate) {
  const int taps = 2 * static_cast<int>(0.0003 * rate) + 1, half = taps / 2;
  std::vector<double> h(static_cast<std::size_t>(taps));
  const double fc = 1200.0 / rate;
  double sum = 0;
  for (int k = 0; k < taps; ++k) {
    const double n = k - half;
    const double sinc = n == 0 ? 2 * fc : std::sin(2 * std::numbers::pi * fc * n) / (std::numbers::pi * n);
    h[static_cast<std::size_t>(k)] = sinc * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * (k + 1) / (taps + 1)));
    sum += h[static_cast<std::size_t>(k)];
  }
  for (double& v : h) v /= sum;
  const std::size_t n = x.size();
  std::vector<std::complex<double>> mixed(n), low(n);
  const double w = 2 * std::numbers::pi * kCentreHz / rate;
  for (std::size_t i = 0; i < n; ++i) mixed[i] = static_cast<double>(x[i]) * std::polar(1.0, -w * static_cast<double>(i));
  for (std::size_t i = 0; i < n; ++i) {
    std::complex<double> acc = 0;
    for (int k = 0; k < taps; ++k) {
      const auto j = static_cast<std::ptrdiff_t>(i) + k - half;
      if (j >= 0 && j < static_cast<std::ptrdiff_t>(n)) acc += h[static_cast<std::size_t>(k)] * mixed[static_cast<std::size_t>(j)];
    }
    low[i] = acc;
  }
  std::vector<double> f(n, kCentreHz);
  for (std::size_t i = 1; i < n; ++i) f[i] = kCentreHz + std::arg(low[i] * std::conj(low[i - 1])) * rate / (2 * std::numbers::pi);
  return f;
}

// The strength of 1200 Hz at every sample: mixed down and averaged twice over 4 ms (a
// triangle of 8 ms), so the envelope of a sync pulse does not depend on the tone's phase and
// the 1500 Hz porch next to it hardly leaks in.
std::vector<double> syncEnvelope(const std::vector<float>& x, int rate) {
  const std::size_t n = x.size(), width = static_cast<std::size_t>(0.004 * rate);
  const double w = 2 * std::numbers::pi * 1200 / rate;
  std::vector<std::complex<double>> a(n), b(n);
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    a[i] = static_cast<double>(x[i]) * std::polar(1.0, -w * static_cast<double>(i));
    sum += a[i];
    if (i >= width) sum -= a[i - width];
    b[i] = sum;
  }
  sum = 0;
  std::vector<double> out(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    sum += b[i];
    if (i >= width) sum -= b[i - width];
    if (i >= width) out[i - width] = std::abs(sum);  // centred: the two averages lag one width
  }
  return out;
}

// How much a frequency looks like sync: 1 at 1200 Hz and below, 0 from 1500 Hz up.
double syncWeight(double hz) { return std::clamp((1500 - hz) / 300, 0.0, 1.0); }

double segmentsMs(const std::vector<Segment>& segments) {
  double ms = 0;
  for (const Segment& s : segments) ms += s.ms;
  return ms;
}

// The first 1200 Hz tone of the line: its offset from the line's start and its length, in ms.
std::pair<double, double> lineSync(const SstvTiming& t) {
  double at = 0;
  for (const Segment& s : t.line) {
    if (s.part == Part::Tone && s.hz == 1200) return {at, s.ms};
    at += s.ms;
  }
  return {0, 0};
}

// Running sums of a series, so that the sum over any stretch (at fractional sample positions,
// linearly interpolated) costs two look-ups.
class RunningSum {
 public:
  explicit RunningSum(const std::vector<double>& v) : sums_(v.size() + 1, 0) {
    for (std::size_t i = 0; i < v.size(); ++i) sums_[i + 1] = sums_[i] + v[i];
  }
  double until(double position) const {
    const double p = std::clamp(position, 0.0, static_cast<double>(sums_.size() - 1));
    const auto i = static_cast<std::size_t>(p);
    if (i + 1 >= sums_.size()) return sums_.back();
    return sums_[i] + (p - static_cast<double>(i)) * (sums_[i + 1] - sums_[i]);
  }
  double over(double from, double to) const { return until(to) - until(from); }
  // The same with the sums interpolated by a cubic through the four nearest, smooth in
  // `position`, so that a maximum over positions lies between samples where it should.
  double smoothUntil(double position) const {
    if (sums_.size() < 4) return until(position);
    const double p = std::clamp(position, 1.0, static_cast<double>(sums_.size() - 3));
    const auto i = static_cast<std::size_t>(p);
    const double t = p - static_cast<double>(i);
    const double a = sums_[i - 1], b = sums_[i], c = sums_[i + 1], d = sums_[i + 2];
    return b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
  }
  double smoothOver(double from, double to) const { return smoothUntil(to) - smoothUntil(from); }

 private:
  std::vector<double> sums_;
};

double level(double hz) { return std::clamp((hz - 1500) * 255.0 / 800.0, 0.0, 255.0); }

uint8_t byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

Rgb fromDifferences(double y, double redDiff, double blueDiff) {
  const double r = y + 1.402 * (redDiff - 128), b = y + 1.772 * (blueDiff - 128);
  return {byte(r), byte((y - 0.299 * r - 0.114 * b) / 0.587), byte(b)};
}

// The published studio-range conversion.
Rgb fromStudio(double y, double redDiff, double blueDiff) {
  const double l = (y - 16) * 255 / 219, r = l + 1.402 * (redDiff - 128) * 255 / 224, b = l + 1.772 * (blueDiff - 128) * 255 / 224;
  return {byte(r), byte((l - 0.299 * r - 0.114 * b) / 0.587), byte(b)};
}

}  // namespace

ReferenceDecoding referenceDecode(const std::vector<float>& samples, int rate, int mode, int lineCount) {
  SstvTiming t = sstvTiming(mode);
  if (lineCount > 0) t.lines = lineCount;
  const std::vector<double> f = instantaneousFrequency(samples, rate);
  std::vector<double> weight(f.size());
  std::transform(f.begin(), f.end(), weight.begin(), syncWeight);
  const RunningSum syncSums(weight), hzSums(f);
  const double perMs = rate / 1000.0;
  const double line = segmentsMs(t.line) * perMs, before = segmentsMs(t.beforeFirstLine) * perMs;
  const auto sync = lineSync(t);
  const double syncAt = sync.first, syncLength = sync.second * perMs;

  // The picture's start: where the syncs of all lines, laid at the published period, hold the
  // most sync tone; coarse steps of a quarter ms, then a twentieth of a sample. A first sync
  // followed by more tone below 1500 Hz is the VIS start bit before its bits, one line early
  // (Robot 72's line lasts as long as the header's ten bits): such a start is passed over.
  auto score = [&](double start) {
    double s = 0;
    for (int n = 0; n < t.lines; ++n) {
      const double at = start + before + n * line + syncAt * perMs;
      s += syncSums.smoothOver(at, at + syncLength);
    }
    return s;
  };
  auto onStartBit = [&](double start) {
    const double after = start + before + syncAt * perMs + syncLength, bit = 3 * perMs;
    return syncSums.over(after, after + bit) > bit / 2;
  };
  const double last = static_cast<double>(f.size()) - before - t.lines * line;
  double best = 0, bestScore = -1;
  for (double start = 0; start < last; start += perMs / 4)
    if (const double s = score(start); s > bestScore && !onStartBit(start)) bestScore = s, best = start;
  for (double start = best - perMs / 2, end = best + perMs / 2; start <= end; start += 0.05)
    if (const double s = score(start); s > bestScore) bestScore = s, best = start;

  // The line period sent: a straight line through the centres of the syncs as they arrived,
  // each the centroid of the 1200 Hz envelope above half its height. Lines whose sync does not
  // stand on its own (the first one right after the VIS stop bit) are left out of the second fit.
  ReferenceDecoding out;
  const std::vector<double> envelope = syncEnvelope(samples, rate);
  std::vector<double> centres(static_cast<std::size_t>(t.lines), NAN);
  for (int n = 0; n < t.lines; ++n) {
    const double expected = best + before + n * line + syncAt * perMs;
    const auto from = static_cast<std::size_t>(std::max(0.0, expected - 6 * perMs));
    const auto to = std::min(f.size(), static_cast<std::size_t>(expected + syncLength + 6 * perMs));
    double peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, envelope[i]);
    double mass = 0, moment = 0;
    for (std::size_t i = from; i < to; ++i) {
      const double w = std::max(0.0, envelope[i] - peak / 2);
      mass += w, moment += w * static_cast<double>(i);
    }
    if (mass > 0) centres[static_cast<std::size_t>(n)] = moment / mass;
  }
  auto fit = [&](double limit, double& slope, double& intercept) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int k = 0; k < t.lines; ++k) {
      const double c = centres[static_cast<std::size_t>(k)];
      if (std::isnan(c) || std::abs(c - (intercept + slope * k)) > limit) continue;
      n += 1, sx += k, sy += c, sxx += double(k) * k, sxy += k * c;
    }
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    intercept = (sy - slope * sx) / n;
  };
  double slope = line, intercept = best + before + syncAt * perMs + syncLength / 2;
  fit(2 * perMs, slope, intercept);

  fit(0.05 * perMs, slope, intercept);

  const double lines = t.lines;
  out.linePeriodMs = slope / perMs;
  double pixelSamples = 0;
  for (const Segment& s : t.line)
    if (s.part != Part::Tone) pixelSamples = s.ms * perMs / t.pixels;
  out.slantPixels = (slope - line) * (lines - 1) / pixelSamples;

  // The pixels: each the mean frequency over its published interval, kept per line and part.
  using Scan = std::vector<double>;
  std::vector<std::array<Scan, kParts>> scans(static_cast<std::size_t>(t.lines));
  for (int n = 0; n < t.lines; ++n) {
    double at = best + before + n * line;
    for (const Segment& s : t.line) {
      const double length = s.ms * perMs;
      if (s.part != Part::Tone && s.part != Part::AltSeparator) {
        Scan& scan = scans[static_cast<std::size_t>(n)][static_cast<std::size_t>(s.part)];
        const double pixel = length / t.pixels;
        for (int x = 0; x < t.pixels; ++x) scan.push_back(level(hzSums.over(at + x * pixel, at + (x + 1) * pixel) / pixel));
      }
      at += length;
    }
  }
  TestPicture& pic = out.picture;
  const int rows = rowsPerLine(t);
  pic.width = t.pixels;
  pic.height = t.lines * rows;
  pic.pixels.assign(static_cast<std::size_t>(pic.width * pic.height), Rgb{0, 0, 0});
  auto has = [&](Part part) { return !scans[0][static_cast<std::size_t>(part)].empty(); };
  for (int n = 0; n < t.lines && rows == 2; ++n) {
    const auto& l = scans[static_cast<std::size_t>(n)];
    auto at = [&](Part part, int x) { return l[static_cast<std::size_t>(part)][static_cast<std::size_t>(x)]; };
    for (int x = 0; x < t.pixels; ++x) {
      const double redDiff = at(Part::PairRedDiff, x), blueDiff = at(Part::PairBlueDiff, x);
      pic.at(x, 2 * n) = fromStudio(at(Part::EvenLuma, x), redDiff, blueDiff);
      pic.at(x, 2 * n + 1) = fromStudio(at(Part::OddLuma, x), redDiff, blueDiff);
    }
  }
  for (int n = 0; n < t.lines && rows == 1; ++n) {
    const auto& l = scans[static_cast<std::size_t>(n)];
    // Robot 12 and 36: the even line of a pair carries R-Y, the odd one B-Y, for both lines.
    const auto& even = scans[static_cast<std::size_t>(n & ~1)];
    const auto& odd = scans[static_cast<std::size_t>(std::min(n | 1, t.lines - 1))];
    for (int x = 0; x < t.pixels; ++x) {
      const auto k = static_cast<std::size_t>(x);
      auto at = [&](const std::array<Scan, kParts>& scan, Part part) { return scan[static_cast<std::size_t>(part)][k]; };
      Rgb& p = pic.at(x, n);
      if (has(Part::Red)) p = {byte(at(l, Part::Red)), byte(at(l, Part::Green)), byte(at(l, Part::Blue))};
      else if (has(Part::RedDiff)) p = fromDifferences(at(l, Part::Luma), at(l, Part::RedDiff), at(l, Part::BlueDiff));
      else if (has(Part::AltChroma)) p = fromDifferences(at(l, Part::Luma), at(even, Part::AltChroma), at(odd, Part::AltChroma));
      else p = {byte(at(l, Part::Luma)), byte(at(l, Part::Luma)), byte(at(l, Part::Luma))};
    }
  }
  return out;
}

}  // namespace quelm::testing

namespace quelm::testing {

double picturePsnr(const TestPicture& decoded, const TestPicture& source, int firstRow, int lastRow) {
  // The source's columns averaged down (or repeated) to the decoded width.
  const double scale = static_cast<double>(source.width) / decoded.width;
  auto sourceAt = [&](int x, int y, int c) {
    const double a = x * scale, b = (x + 1) * scale;
    double sum = 0, total = 0;
    for (int s = static_cast<int>(a); s < b && s < source.width; ++s) {
      const double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
      const Rgb& px = source.at(s, y);
      sum += w * (c == 0 ? px.r : c == 1 ? px.g : px.b);
      total += w;
    }
    return sum / total;
  };
  constexpr int kMargin = 4;
  double best = std::numeric_limits<double>::infinity();
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      double error = 0;
      long count = 0;
      for (int y = firstRow; y <= lastRow; ++y) {
        const int sy = y + dy;
        if (y < 0 || y >= decoded.height || sy < 0 || sy >= source.height) continue;
        for (int x = kMargin; x < decoded.width - kMargin; ++x) {
          const Rgb& d = decoded.at(x, y);
          const double e[3] = {d.r - sourceAt(x + dx, sy, 0), d.g - sourceAt(x + dx, sy, 1), d.b - sourceAt(x + dx, sy, 2)};
          error += e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
          count += 3;
        }
      }
      if (count > 0) best = std::min(best, error / static_cast<double>(count));
    }
  return 10 * std::log10(255.0 * 255.0 / best);
}

}  // namespace quelm::testing
