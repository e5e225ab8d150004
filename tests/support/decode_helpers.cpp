/*
 * Takes a test from a generated signal to numbers it can check: it resets the station, runs the
 * receiver over samples in memory, and measures colours and edge positions in the collected
 * pictures. resetStation comes first, as it sets the 32-bit format that decodedPixel relies on.
 * The bar measurements assume eight bars of 40 pixels across 320 columns.
 */
#include "decode_helpers.h"

#include <cmath>
#include <cstdlib>

#include "core/station_config.h"
#include "gfx/display_info.h"
#include "rx/row_format.h"

namespace quelm::testing {

void resetStation(int mode) {
  resetConfigState();
  configRecord() = defaultStationConfig();
  copyOutConfig();
  // Set after copyOutConfig, which would otherwise replace the mode with the default one.
  workingConfig().currentMode = static_cast<uint16_t>(mode);
  displayInfo() = DisplayInfo{};
  displayInfo().vesaMode = kVesaMode24Bit;
  displayInfo().bytesPerPixel = 4;
  setRowFormat(PixelFormat::Bgrx32);
}

PictureCollector receiveSamples(std::vector<float> samples, int sampleRate, const StationClock& clock,
                                platform::Demodulator demodulator) {
  PictureCollector collector;
  HeadlessReception settings;
  settings.clock = clock;
  settings.demodulator = demodulator;
  // The edge timing is what on_air original receives with, in the station's own colour arithmetic
  // and Scottie lines.
  settings.publishedRobotColour = demodulator != platform::Demodulator::EdgeTiming;
  settings.standardLines = demodulator != platform::Demodulator::EdgeTiming;
  settings.followSignal = demodulator != platform::Demodulator::EdgeTiming;
  receiveHeadless(std::make_unique<MemorySource>(std::move(samples), sampleRate), settings, collector);
  return collector;
}

std::vector<float> headerInNoise(int mode, const TestPicture& picture, int sampleRate, double snrDb, unsigned seed) {
  ToneWriter w(sampleRate, 0.5);
  w.silence(0.2);
  writeVis(w, sstvTiming(mode).visCode);
  writePicture(w, mode, picture, 4);
  w.silence(0.3);
  std::vector<float> s = std::move(w.samples());
  // Noise is added last, so it covers the silences as well as the signal.
  addNoise(s, sampleRate, 0.5, snrDb, seed);
  return s;
}

TestPicture fullPicture(const ReceivedPicture& picture) {
  const WidePicture& full = picture.full;
  TestPicture p;
  p.width = full.width;
  p.height = full.height;
  p.pixels.resize(static_cast<std::size_t>(full.width * full.height));
  for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = {full.rgb[3 * i], full.rgb[3 * i + 1], full.rgb[3 * i + 2]};
  return p;
}

Rgb decodedPixel(const ReceivedPicture& picture, int x, int y) {
  // A row takes 320 * 4 = 1280 bytes, and a pixel is stored blue, green, red, so its bytes are
  // read in reverse.
  const uint8_t* p = &picture.pixels[static_cast<std::size_t>(y * 1280 + x * 4)];
  return {p[2], p[1], p[0]};
}

Rgb barColour(const ReceivedPicture& picture, int bar, int first, int last) {
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = first; y <= last; ++y) {
    // Bar 2 covers columns 80 to 119, of which 90 to 109 are summed, away from the edges. At least
    // one row must be given, as n divides the sums.
    for (int x = bar * 40 + 10; x < bar * 40 + 30; ++x) {
      const Rgb p = decodedPixel(picture, x, y);
      sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
      ++n;
    }
  }
  return {static_cast<uint8_t>(sum[0] / n + 0.5), static_cast<uint8_t>(sum[1] / n + 0.5), static_cast<uint8_t>(sum[2] / n + 0.5)};
}

namespace {

double channel(const Rgb& p, int c, bool monochrome) {
  if (monochrome) return p.g;
  return c == 0 ? p.r : c == 1 ? p.g : p.b;
}

double expected(const Rgb& p, int c, bool monochrome) {
  // A monochrome picture shows the brightness of the colours sent, so the expected level is their
  // weighted sum, while the decoded grey is read from green alone.
  if (monochrome) return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
  return c == 0 ? p.r : c == 1 ? p.g : p.b;
}

}  // namespace

double barEdgePosition(const ReceivedPicture& picture, int y, bool monochrome, int onlyChannel) {
  double sum = 0;
  int n = 0;
  for (int edge = 1; edge < 8; ++edge) {
    for (int c = 0; c < (monochrome ? 1 : 3); ++c) {
      if (onlyChannel >= 0 && c != onlyChannel) continue;
      const double a = expected(kBarColours[edge - 1], c, monochrome), b = expected(kBarColours[edge], c, monochrome);
      if (std::abs(a - b) < (monochrome ? 40 : 128)) continue;
      const double mid = (a + b) / 2;
      for (int x = edge * 40 - 12; x < edge * 40 + 12; ++x) {
        const double v0 = channel(decodedPixel(picture, x, y), c, monochrome);
        const double v1 = channel(decodedPixel(picture, x + 1, y), c, monochrome);
        if ((v0 - mid) * (v1 - mid) <= 0 && v0 != v1) {
          // Linear interpolation between two columns: with mid 127.5, v0 = 200 and v1 = 100 the
          // edge is at x + 0.725. The test v0 != v1 prevents a division by zero, and the break
          // takes only the first crossing.
          sum += x + (mid - v0) / (v1 - v0);
          ++n;
          break;
        }
      }
    }
  }
  // Without a single edge found the result is NAN, for which <, > and == are false.
  return n ? sum / n : NAN;
}

}  // namespace quelm::testing
