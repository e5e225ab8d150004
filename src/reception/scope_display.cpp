/*
 * Draws the receive scope point by point from the receiver's ScopeFeed, remembering in one shared
 * state what stands on screen so that old points can be erased without a full redraw.
 * drawScopeFrame() clears the area and that state together and has to come first; each
 * updateScope() then adds one point. The feed's scopeMode, not the configured one, decides whether
 * that is a trace or a histogram point.
 */
#include "reception/scope_display.h"

#include <array>

#include "core/station_config.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/text.h"
#include "platform/pc_model.h"
#include "reception/offset_display.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr Rgb kTraceBackground{0, 48, 0};
constexpr Rgb kTraceMarker{100, 70, 0};
constexpr int kTraceMarkerRows[3] = {74, 111, 126};
constexpr int kHistogramMaxHeight = 40;

struct ScopeDisplay {
  std::array<uint8_t, 160> traceShown{};
  std::array<uint8_t, 500> histogramShown{};
  std::array<uint8_t, 128> columnHeight{};
};

ScopeDisplay display;

void label(const char* text, int x, int y) {
  textCursor() = {x, y};
  DrawText(text, kSmallFont, 6);
}

void traceFrame() {
  DrawBevelFrame({425, 57, 211, 90, kFrameSunken, 2});
  FillRect(427, 59, 632, 143, kTraceBackground.r, kTraceBackground.g, kTraceBackground.b);
  for (int y : kTraceMarkerRows) DrawHLine(450, 620, y, kTraceMarker.r, kTraceMarker.g, kTraceMarker.b);
  label("WH", 432, 70);
  label("BL", 432, 107);
  label("SY", 432, 122);
}

void histogramFrame() {
  DrawHLine(477, 575, 120, 255, 100, 0);
  DrawHLine(477, 575, 121, 255, 100, 0);
  for (int y : {120, 121}) {
    DrawHLine(495, 499, y, 100, 255, 0);
    DrawHLine(512, 558, y, 100, 255, 0);
  }
  label("SY", 490, 125);
  label("BL", 507, 125);
  label("WH", 553, 125);
}

bool isMarkerRow(int y) {
  for (int m : kTraceMarkerRows)
    if (y == m) return true;
  return false;
}

// Erases the column's old point before drawing the new one, so an unchanged level stays visible.
// An old level of 10 stood on y = 64 + 10 = 74, a marker row, and gets the marker's colour back
// instead of the background.
void updateTrace(const ScopeFeed& feed) {
  int j = 0, level = 0;
  {
    // With interrupts off no handler can change the feed between the two reads, so the level
    // belongs to column j.
    platform::InterruptsOff off;
    j = feed.traceLast;
    level = feed.traceNew[static_cast<std::size_t>(j)];
  }
  const int oldY = 64 + display.traceShown[static_cast<std::size_t>(j)];
  const Rgb erase = isMarkerRow(oldY) ? kTraceMarker : kTraceBackground;
  PutPixel(451 + j, oldY, erase.r, erase.g, erase.b);
  PutPixel(451 + j, 64 + level, 0, 255, 0);
  display.traceShown[static_cast<std::size_t>(j)] = static_cast<uint8_t>(level);
}

// Each of the 500 slots remembers the column it raised, so that refilling the slot can take its
// old pixel off again. A level of 30 on a column 5 high lights (507, 114), the sixth pixel above
// the base line.
void updateHistogram(const ScopeFeed& feed) {
  int i = 0, bucket = 0;
  {
    platform::InterruptsOff off;
    i = feed.histogramIndex;
    bucket = feed.histogramNew[static_cast<std::size_t>(i)];
  }
  auto& shown = display.histogramShown[static_cast<std::size_t>(i)];
  const int previous = shown;
  if (bucket != 0 && bucket < 128) {
    auto& height = display.columnHeight[static_cast<std::size_t>(bucket)];
    if (height < kHistogramMaxHeight) {
      ++height;
      PutPixel(477 + bucket, 120 - height, 255, 255, 0);
      shown = static_cast<uint8_t>(bucket);
    } else {
      // A full column takes no pixel, so the slot records 0 and nothing is taken off for it later.
      shown = 0;
    }
  }
  if (previous != 0) {
    auto& height = display.columnHeight[static_cast<std::size_t>(previous)];
    PutPixel(477 + previous, 120 - height, 90, 90, 90);
    if (height > 0) --height;
  }
}

}  // namespace

// The histogram wins when both bits are set.
uint16_t configuredScopeMode() {
  const uint16_t flags = workingConfig().stationFlags;
  if (flags & kFlagScopeHistogram) return kScopeHistogram;
  return flags & kFlagScopeTrace ? kScopeTrace : 0;
}

void drawScopeFrame(uint16_t scopeMode) {
  FillRect(427, 59, 632, 143, 90, 90, 90);
  forgetFrequencyOffset();
  resetScopeDisplay();
  if (scopeMode == kScopeTrace) traceFrame();
  else if (scopeMode == kScopeHistogram) histogramFrame();
}

void updateScope() {
  const ScopeFeed& feed = receiver().scope;
  if (feed.scopeMode == kScopeTrace) updateTrace(feed);
  else if (feed.scopeMode == kScopeHistogram) updateHistogram(feed);
}

void resetScopeDisplay() { display = ScopeDisplay{}; }

}  // namespace quelm
