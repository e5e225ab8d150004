#include "rx/mode_search.h"

#include "core/mode_records.h"
#include "core/station_config.h"
#include "modes/further_modes.h"
#include "rx/line_decoder.h"
#include "rx/receiver_state.h"
#include "rx/sync_resets.h"
#include "rx/sync_window.h"

namespace quelm {

namespace {

struct PeriodRange {
  uint16_t above;  // both ends excluded
  uint16_t below;
  uint8_t mode;
};

constexpr PeriodRange kPeriods[] = {
    {957, 978, 0},   {480, 500, 1},   {130, 143, 4},   {252, 262, 6},   {510, 530, 8},
    {1010, 1050, 9}, {1520, 1560, 10}, {915, 938, 11},  {587, 611, 12},  {142, 155, 16},
    {211, 226, 18},  {314, 335, 19},   {422, 443, 21},  {636, 661, 23},
};

// The further modes, with on_air = standard, at mode 0's pixel time: 842, 1525, 1103, 1745,
// 1636, 2170 and 2033 samples a line. Their 20 ms sync keeps the window in the pulse for about
// 38 samples, the station's longest (12 ms, Robot b/w) for about 23: a longer pulse votes among
// these lines only, a shorter one among the station's, so PD 90 and SC-2 180, whose lines lie
// within a percent of each other, are told apart.
constexpr PeriodRange kFurtherPeriods[] = {
    {832, 852, 27}, {1515, 1535, 28}, {1093, 1113, 29}, {1735, 1755, 30}, {1626, 1646, 31}, {2160, 2180, 32}, {2023, 2043, 33},
};
constexpr uint16_t kFurtherSyncSamples = 30;

constexpr uint16_t kQuietSamples = 25;
constexpr uint16_t kGiveUpSamples = 2500;

void clearSearchPeaks(ModeSearchState& s) { s.sinceCount = s.searchPeakSum = s.nextPeak = s.pulseSamples = 0; }

uint8_t classifyFurtherLinePeriod(uint16_t n) {
  for (const PeriodRange& p : kFurtherPeriods)
    if (n > p.above && n < p.below && p.mode < knownModeCount()) return p.mode;
  return 255;
}

// Takes the vote of the line that has just been measured; loads the mode that has three votes.
void vote(Receiver& r, uint16_t meanLevel) {
  ModeSearchState& s = r.search;
  const bool furtherSync = s.pulseSamples >= kFurtherSyncSamples && knownModeCount() > kModeCount;
  s.voteRing[s.voteIndex] = furtherSync ? classifyFurtherLinePeriod(s.sinceCount) : classifyLinePeriod(s.sinceCount);
  s.voteCounts.fill(0);
  for (uint8_t v : s.voteRing) {
    if (v >= knownModeCount()) continue;
    if (++s.voteCounts[v] == 3) {
      if (modeDescriptor(v).forceFreeRun == 0 && r.requests.lamp[kLampFreeRun] != 0) {
        postLamp(kLampFreeRun, 0);
        workingConfig().stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
      }
      loadReceiveMode(v);
      r.requests.showModeName = 1;
      r.demod.sampleDivisor = r.demod.sampleInterval / 64;
      syncReset();
      postLamp(kLampSync, 2);
      break;
    }
  }
  s.voteIndex = static_cast<uint8_t>((s.voteIndex + 1) % s.voteRing.size());
  s.searchPeakSum = meanLevel;
  s.sinceCount = 0;
  s.nextPeak = 0;
  s.pulseSamples = 0;
}

}  // namespace

uint8_t classifyLinePeriod(uint16_t n) {
  for (const PeriodRange& p : kPeriods)
    if (n > p.above && n < p.below) return p.mode;
  return 255;
}

void modeSearchStep() {
  Receiver& r = receiver();
  ModeSearchState& s = r.search;
  const uint16_t window = r.mode.syncWindow;
  updateSyncWindow(r.demod.rawLevel);
  if (++r.decoder.sampleCounter >= r.mode.pixelCount) r.decoder.sampleCounter = 0;
  const uint16_t sum = r.sync.windowSum;
  if (s.sinceCount < kQuietSamples) {
    if (sum > s.searchPeakSum) {
      s.searchPeakSum = sum;
      s.sinceCount = 0;
      return;
    }
  } else if (sum > static_cast<uint16_t>(s.searchPeakSum - kQuietSamples * window)) {
    ++s.pulseSamples;
    if (sum > s.nextPeak) {
      s.nextPeak = sum;
    } else if (sum < static_cast<uint16_t>(s.nextPeak - window)) {
      const uint16_t mean = window ? static_cast<uint16_t>(s.nextPeak / window) : 0;
      if (mean >= 490 || mean <= 370) {
        clearSearchPeaks(s);
        return;
      }
      vote(r, mean);
      return;
    }
  } else {
    s.pulseSamples = 0;
  }
  if (++s.sinceCount > kGiveUpSamples) clearSearchPeaks(s);
}

void startModeSearch() {
  Receiver& r = receiver();
  ModeSearchState& s = r.search;
  s = ModeSearchState{};
  s.voteRing.fill(0xFF);
  r.sync.syncWindowRing.fill(0);
  r.sync.windowSum = 0;
  r.sync.windowIndex = 0;
  r.sync.peakSum = 0;
  const ModeDescriptor& first = modeDescriptor(0);
  r.mode.pixelTime = first.pixelTime;
  r.mode.syncWindow = first.syncWindow;
  r.vis = visEntry(0);
  r.demod.sampleInterval = r.mode.pixelTime;
  r.demod.sampleDivisor = r.demod.sampleInterval / 64;
  r.decoder.decoderType = kScanNoPicture;
  postLamp(kLampSync, 3);
}

void resumeSelectedMode() {
  Receiver& r = receiver();
  const int m = workingConfig().currentMode;
  const ModeDescriptor& d = modeDescriptor(m);
  r.mode.pixelTime = d.pixelTime;
  r.vis = visEntry(m);
  r.mode.syncWindow = d.syncWindow;
  r.mode.scanType = d.scanType;
  r.demod.sampleInterval = r.mode.pixelTime;
  r.demod.sampleDivisor = r.demod.sampleInterval / 64;
  r.decoder.decoderType = r.mode.scanType;
  postLamp(kLampSync, 2);
  syncReset();
}

}  // namespace quelm
