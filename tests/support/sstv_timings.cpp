/*
 * Holds the line layout of each mode as data: small builders turn a few durations into the ordered
 * segments of one line, and two tables combine these with code, line count and width. The signal
 * generator plays the segments in list order, so their order is the order on air. Scans carry only
 * a duration, which the generator divides by the mode's pixel count.
 */
#include "sstv_timings.h"

#include <array>

namespace quelm::testing {

namespace {

using P = Part;

// The sync opens the line and a 1500 Hz gap stands on both sides of each scan. With scans of
// 146.432 ms a line lasts 4.862 + 4 * 0.572 + 3 * 146.432 = 446.446 ms.
std::vector<Segment> martin(double scan) {
  return {{P::Tone, 4.862, 1200}, {P::Tone, 0.572, 1500}, {P::Green, scan},       {P::Tone, 0.572, 1500},
          {P::Blue, scan},        {P::Tone, 0.572, 1500}, {P::Red, scan},         {P::Tone, 0.572, 1500}};
}

// The sync sits inside the line, before red, not at its start. With scans of 138.240 ms a line
// lasts 428.22 ms.
std::vector<Segment> scottie(double scan) {
  return {{P::Tone, 1.5, 1500}, {P::Green, scan}, {P::Tone, 1.5, 1500}, {P::Blue, scan},
          {P::Tone, 9.0, 1200}, {P::Tone, 1.5, 1500}, {P::Red, scan}};
}

// One chroma scan per line, whose content and separator frequency the generator picks by the
// line's parity; a full picture needs line pairs. Mode 22 comes to 150 ms a line.
std::vector<Segment> robotAlternating(double sync, double porch, double y, double separator, double chroma) {
  return {{P::Tone, sync, 1200},        {P::Tone, porch, 1500}, {P::Luma, y},
          {P::AltSeparator, separator}, {P::Tone, 1.5, 1900},   {P::AltChroma, chroma}};
}

// Both differences follow in every line, told apart by separators of 1500 and 2300 Hz. Mode 23
// comes to 300 ms a line.
std::vector<Segment> robotBoth(double sync, double porch, double y, double separator, double chroma) {
  return {{P::Tone, sync, 1200},      {P::Tone, porch, 1500}, {P::Luma, y},
          {P::Tone, separator, 1500}, {P::Tone, 1.5, 1900},   {P::RedDiff, chroma},
          {P::Tone, separator, 2300}, {P::Tone, 1.5, 1900},   {P::BlueDiff, chroma}};
}

// The three scans follow each other without separators. A scan with twice the time still has the
// same pixel count, so each of its pixels lasts twice as long.
std::vector<Segment> sc2Line(double red, double green, double blue) {
  return {{P::Tone, 5.5225, 1200}, {P::Tone, 0.5, 1500}, {P::Red, red}, {P::Green, green}, {P::Blue, blue}};
}

std::vector<Segment> mono(double sync, double porch, double y) {
  // A porch of 0 means the scan starts right after the sync, as in mode 17: 7 + 93 = 100 ms.
  if (porch == 0) return {{P::Tone, sync, 1200}, {P::Luma, y}};
  return {{P::Tone, sync, 1200}, {P::Tone, porch, 1500}, {P::Luma, y}};
}

// PD: sync 20 ms, porch 2.08 ms, four scans of the width at the pixel time.
std::vector<Segment> pd(int width, double pixelMs) {
  const double scan = width * pixelMs;
  return {{P::Tone, 20.0, 1200}, {P::Tone, 2.08, 1500}, {P::EvenLuma, scan},
          {P::PairRedDiff, scan}, {P::PairBlueDiff, scan}, {P::OddLuma, scan}};
}

// VIS, lines, width and pixel time (ms) as published.
const std::array<SstvTiming, kPdCount> kPdTimings = {{
    {27, 93, 128, 320, {}, pd(320, 0.286), true},
    {28, 99, 128, 320, {}, pd(320, 0.532), true},
    {29, 95, 248, 640, {}, pd(640, 0.190), true},
    {30, 98, 200, 512, {}, pd(512, 0.382), true},
    {31, 96, 248, 640, {}, pd(640, 0.286), true},
    {32, 97, 248, 640, {}, pd(640, 0.382), true},
    {33, 94, 308, 800, {}, pd(800, 0.286), true},
}};

// Sent once, since the first Scottie line has no sync ahead of its green scan. It must stay
// defined above the table that copies it, because these objects are initialised in order of
// definition.
const std::vector<Segment> kScottieStart = {{P::Tone, 9.0, 1200}};

// Martin, Scottie, Robot 36/72, Robot 12/24/36 b/w and SC-2 follow the published timings. For
// the SC-1 monochrome modes, Robot 8 b/w and Robot 12 and 24 colour no published timing was at
// hand; their
// lengths are those the station itself expects (marked published = false).
const std::array<SstvTiming, 24> kTimings = {{
    {0, 44, 256, 320, {}, martin(146.432), true},
    {1, 40, 256, 320, {}, martin(73.216), true},
    {2, 36, 128, 320, {}, martin(146.432), true},
    {3, 32, 128, 320, {}, martin(73.216), true},
    {4, 18, 128, 160, {}, mono(7.5862, 1.0345, 55.8674), false},
    {5, 22, 128, 320, {}, mono(8.7568, 1.4011, 111.0636), false},
    {6, 30, 256, 320, {}, mono(8.4066, 1.7514, 111.0636), false},
    {7, 51, 128, 320, {}, sc2Line(58.5905, 117.181, 58.5905), true},
    {8, 59, 256, 320, {}, sc2Line(58.5905, 117.181, 58.5905), true},
    {9, 63, 256, 320, {}, sc2Line(117.376875, 234.75375, 117.376875), true},
    {10, 55, 256, 320, {}, sc2Line(235.0, 235.0, 235.0), true},
    {11, 60, 256, 320, kScottieStart, scottie(138.240), true},
    {12, 56, 256, 320, kScottieStart, scottie(88.064), true},
    {13, 52, 128, 320, kScottieStart, scottie(138.240), true},
    {14, 48, 128, 320, kScottieStart, scottie(88.064), true},
    {15, 76, 256, 320, kScottieStart, scottie(345.6), true},
    {16, 2, 120, 160, {}, mono(6.5086, 1.4463, 58.9407), false},
    {17, 6, 120, 320, {}, mono(7.0, 0, 93.0), true},
    {18, 10, 240, 320, {}, mono(12.0, 0, 88.0), true},
    {19, 14, 240, 320, {}, mono(12.0, 0, 138.0), true},
    {20, 0, 120, 160, {}, robotAlternating(7.0, 1.0932, 58.7253, 2.5466, 29.3627), false},
    {21, 4, 120, 320, {}, robotBoth(6.9485, 1.1581, 92.0395, 2.2638, 46.1641), false},
    {22, 8, 240, 320, {}, robotAlternating(9.0, 3.0, 88.0, 4.5, 44.0), true},
    {23, 12, 240, 320, {}, robotBoth(9.0, 3.0, 138.0, 4.5, 69.0), true},
}};

}  // namespace

const SstvTiming& sstvTiming(int m) {
  // Rows are found by position, not by their mode field, so both tables must stay in mode order:
  // mode 29 reads PD row 2.
  if (m >= kPdFirst) return kPdTimings[static_cast<std::size_t>(m - kPdFirst)];
  return kTimings[static_cast<std::size_t>(m)];
}

int rowsPerLine(const SstvTiming& t) {
  // A second luminance scan in the line marks two rows, so no mode number is needed here.
  for (const Segment& s : t.line)
    if (s.part == Part::OddLuma) return 2;
  return 1;
}

}  // namespace quelm::testing
