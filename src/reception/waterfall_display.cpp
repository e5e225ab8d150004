#include "reception/waterfall_display.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "platform/audio_spectrum.h"
#include "rx/measured_offset.h"

namespace quelm {

namespace {

// The scope's area and palette: its dark green ground, the trace's green, the histogram's
// yellow and orange, the trace's marker brown.
constexpr int kLeft = 427, kRight = 632, kColumns = kRight - kLeft + 1;
constexpr int kTickTop = 67, kTickBottom = 69;
constexpr int kTop = 71, kBottom = 142;
constexpr Rgb kGround{0, 48, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kOrange{255, 100, 0};
constexpr Rgb kMarker{100, 70, 0};
constexpr double kMarkHz[3] = {1200, 1500, 2300};
// The levels shown: from this far below the strongest of late up to it.
constexpr float kRangeDb = 45;
constexpr float kPeakFallDbPerRow = 0.3f;

struct Waterfall {
  std::vector<float> levels;
  float peakDb = -200;
  int offsetColumn = -1;  // where the measured sync tone's mark stands
};

Waterfall waterfall;

int columnOf(double hz) {
  return static_cast<int>(std::lround((hz - kWaterfallLowHz) * (kColumns - 1) / (kWaterfallHighHz - kWaterfallLowHz)));
}

bool isMarkColumn(int c) {
  for (double hz : kMarkHz)
    if (c == columnOf(hz)) return true;
  return false;
}

void tick(int column, Rgb colour) {
  for (int y = kTickTop; y <= kTickBottom; ++y) PutPixel(kLeft + column, y, colour.r, colour.g, colour.b);
}

// The measured sync tone's mark, moved when the measurement moves.
void drawOffsetMark() {
  const int column = std::clamp(columnOf(1200 + receiverFrequencyOffsetHz()), 0, kColumns - 1);
  if (column == waterfall.offsetColumn) return;
  if (waterfall.offsetColumn >= 0) tick(waterfall.offsetColumn, isMarkColumn(waterfall.offsetColumn) ? kOrange : kGround);
  tick(column, kYellow);
  waterfall.offsetColumn = column;
}

Rgb blend(Rgb a, Rgb b, float t) {
  auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Ground to green to yellow as the level rises; the marks show through where the band is quiet.
Rgb shade(float level, bool mark) {
  const float t = std::clamp((level - (waterfall.peakDb - kRangeDb)) / kRangeDb, 0.0f, 1.0f);
  if (mark && t < 0.35f) return kMarker;
  return t < 0.6f ? blend(kGround, kGreen, t / 0.6f) : blend(kGreen, kYellow, (t - 0.6f) / 0.4f);
}

void drawRow() {
  for (int y = kBottom; y > kTop; --y) {
    ReadRow(y - 1, kLeft, kColumns);
    WriteRow(y, kLeft, kColumns);
  }
  const float strongest = *std::max_element(waterfall.levels.begin(), waterfall.levels.end());
  waterfall.peakDb = std::max(strongest, waterfall.peakDb - kPeakFallDbPerRow);
  for (int c = 0; c < kColumns; ++c) {
    const Rgb colour = shade(waterfall.levels[static_cast<std::size_t>(c)], isMarkColumn(c));
    PutPixel(kLeft + c, kTop, colour.r, colour.g, colour.b);
  }
}

void label(const char* text, int hz) {
  textCursor() = {kLeft + columnOf(hz) - 11, 59};
  DrawText(text, kSmallFont, 6);
}

}  // namespace

void drawWaterfallFrame() {
  waterfall = Waterfall{};
  DrawBevelFrame({425, 57, 211, 90, kFrameSunken, 2});
  FillRect(kLeft, 59, kRight, 143, kGround.r, kGround.g, kGround.b);
  label("1200", 1200);
  label("1500", 1500);
  label("2300", 2300);
  for (double hz : kMarkHz) tick(columnOf(hz), kOrange);
  for (int y = kTop; y <= kBottom; ++y)
    for (double hz : kMarkHz) PutPixel(kLeft + columnOf(hz), y, kMarker.r, kMarker.g, kMarker.b);
  drawOffsetMark();
  platform::tapReceiveSpectrum(true);
}

void updateWaterfall() {
  while (platform::nextSpectrumRow(kWaterfallLowHz, kWaterfallHighHz, kColumns, waterfall.levels)) drawRow();
  drawOffsetMark();
}

void stopWaterfall() { platform::tapReceiveSpectrum(false); }

}  // namespace quelm
