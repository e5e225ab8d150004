#include "rx/vis_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "rx/frequency_offset.h"
#include "rx/heard_columns.h"
#include "rx/line_decoder.h"
#include "rx/line_ring.h"
#include "rx/line_sync.h"
#include "rx/receiver_state.h"
#include "rx/sync_resets.h"
#include "rx/sync_track.h"
#include "rx/vis_byte_table.h"
#include "rx/vis_correlator.h"

namespace quelm {

namespace {

constexpr uint16_t kToneLevel = 384;

// The first `n` bit means all lie in the sync band's upper part with a small spread: a long
// 1200 Hz tone rather than a header.
bool looksLikeLongTone(const VisState& v, int n) {
  const auto first = v.visSums.begin();
  const auto last = first + std::min(n, static_cast<int>(v.visSums.size()));
  if (first == last) return false;
  const auto [lo, hi] = std::minmax_element(first, last);
  return *lo >= 384 && *hi <= 480 && *hi - *lo < 45;
}

void takeVisByte(Receiver& r, uint8_t code);

void decodeBits(Receiver& r) {
  VisState& v = r.visDecoder;
  const int m = v.visSums[0];
  int bits = 0;
  uint8_t code = 0;
  // A start bit is a 1200 Hz tone: a mean outside the sync band is picture content after a sync
  // pulse, whose steady stretches could otherwise read as a header (byte 0 is Robot 12's).
  for (int i = 1; i <= 8 && inSyncBand(static_cast<uint16_t>(m)); ++i) {
    const int mean = v.visSums[static_cast<std::size_t>(i)];
    if (mean > m + 15 && mean < m + 45)
      code = static_cast<uint8_t>(code | (1u << (i - 1)));
    else if (!(mean > m - 45 && mean < m - 15))
      break;
    ++bits;
  }
  v.visState = 3;
  if (bits < 8) return;
  takeVisByte(r, code);
}

// A header's byte is in: the picture restarts (visState 4), in the mode announced when VIS
// switching is on; a mode that is not switched to (5) or no mode (6) only end the picture.
void takeVisByte(Receiver& r, uint8_t code) {
  VisState& v = r.visDecoder;
  ++v.headersTaken;
  v.visState = 4;
  v.code = code;
  const uint8_t mode = modeOfVisByte(code);
  WorkingConfig& config = workingConfig();
  if (mode == kNoMode) {
    v.visState = 6;
  } else if (mode == config.currentMode) {
    postLamp(kLampVis, 2);
  } else if (config.stationFlags & kFlagVisSwitch) {
    // As with the mode search, the setting goes out with the lamp: lamp and setting never disagree.
    if (modeDescriptor(mode).forceFreeRun == 0 && r.requests.lamp[kLampFreeRun] != 0) {
      postLamp(kLampFreeRun, 0);
      config.stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
    }
    loadReceiveMode(mode);
    r.requests.showModeName = 1;
    postLamp(kLampVis, 3);
  } else {
    v.visState = 5;
    postLamp(kLampVis, 2);
  }
  if (r.decoder.freeRun == 1 && v.visState == 4) postLamp(kLampSync, 1);
}

// A sample within a sixteenth of the mode's pixel time keeps its level near enough (the sample
// divisor's rounding is of that order). The gaps of the modes whose sync slots are much shorter
// than their pixels (S2, S4, DX, SC-2 180) do not: their levels fall by a fifth or more, and
// counted as pixels they would put the bit grid off by up to half a bit.
bool onPixelGrid(const Receiver& r) {
  const int length = r.visDecoder.sampleLength;
  const int pixel = r.mode.pixelTime;
  return std::abs(length - pixel) <= pixel / 16;
}

// One pixel time has passed in the header: the bit grid moves on, and a bit that is complete
// gets its mean.
void advanceBitPhase(Receiver& r) {
  VisState& v = r.visDecoder;
  ++v.visSampleCount;
  if (++v.visPhase < r.vis.visBitSamples) return;
  v.visPhase = 0;
  if (v.visBitIndex >= 10) return;
  uint16_t& sum = v.visSums[v.visBitIndex];
  if (v.bitSamples > 0) sum = static_cast<uint16_t>(sum / v.bitSamples);
  if (v.visBitIndex == 0) v.visThreshold = static_cast<uint16_t>(sum - 50);
  v.bitSamples = 0;
  if (++v.visBitIndex == 9) decodeBits(r);
}

void collectSample(Receiver& r) {
  VisState& v = r.visDecoder;
  if (v.visBitIndex < 10) {
    v.visSums[v.visBitIndex] = static_cast<uint16_t>(v.visSums[v.visBitIndex] + r.demod.rawLevel);
    ++v.bitSamples;
  }
  advanceBitPhase(r);
}

// The time of samples off the pixel grid, counted in whole pixel times.
void passOffGridTime(Receiver& r) {
  VisState& v = r.visDecoder;
  while (r.mode.pixelTime != 0 && v.offGridCounts >= r.mode.pixelTime) {
    v.offGridCounts -= r.mode.pixelTime;
    advanceBitPhase(r);
  }
}

// A sample off the pixel grid leaves the leader recognition as it is; once a start bit is being
// watched or the header collected, its time still counts.
void offGridStep(Receiver& r) {
  VisState& v = r.visDecoder;
  if (v.leaderState == 3 || v.visState == 2) v.offGridCounts += v.sampleLength;
  if (v.visState == 7)
    v.visState = 1;
  else if (v.visState == 2)
    passOffGridTime(r);
}

// A valid header has ended: the picture restarts at row 0 in the mode's first line.
void startAfterHeader(Receiver& r) {
  DecoderState& dec = r.decoder;
  dec.rowCounter = 0;
  publishEndMarker();
  notePictureEvidence(kHeardHeader);
  r.sync.rowAtSync = r.sync.missCounter = 0;
  syncReset();
  dec.sampleCounter = r.vis.counterAfterVis;
  dec.decoderState = r.vis.stateAfterVis;
  // The line begins with a channel: samples of a pixel time, whatever the decoder's step
  // during the header had left (a gap's sync slot time when it ran the old mode's line).
  r.demod.sampleInterval = r.mode.pixelTime;
}

void endWithoutPicture(Receiver& r) {
  const bool noMode = r.visDecoder.visState == 6;
  endPicture();
  if (noMode) postLamp(kLampVis, 1);
}

void visEnd(Receiver& r) {
  VisState& v = r.visDecoder;
  DecoderState& dec = r.decoder;
  if (v.visSampleCount < r.vis.visBitSamples) {
    v.leaderState = v.visState = 1;
    v.leaderCount = 0;
    return;
  }
  switch (v.visState) {
    case 2:
      if (v.visBitIndex >= r.vis.visMinBits && v.visSampleCount > r.vis.visMinSamples) {
        if (looksLikeLongTone(v, r.vis.visMinBits)) {
          endPicture();
          postLamp(kLampVis, 1);
        }
        if (workingConfig().currentMode == 14) {
          dec.rowCounter = 0;
          publishEndMarker();
          syncReset();
        }
      }
      break;
    case 4: startAfterHeader(r); break;
    case 3:
      if (looksLikeLongTone(v, 9)) {
        endPicture();
        postLamp(kLampVis, 1);
      }
      break;
    case 5:
    case 6: endWithoutPicture(r); break;
    default: break;
  }
  v.visState = 7;
  v.leaderState = 1;
  v.leaderCount = 0;
}

// The header found by its tones: its byte is taken at once, and the line after it begins a
// fixed time after its end.
void followHeader(Receiver& r) {
  VisCorrelator& c = r.visCorrelator;
  const VisHeard heard = visCorrelatorStep(r.sampleEndTime);
  switch (heard) {
    case VisHeard::Header:
      takeVisByte(r, c.bestByte);
      noteHeaderOffset(c.bestEnd, c.bestOffsetHz);
      awaitLineStart(workingConfig().currentMode);
      break;
    case VisHeard::LineStart:
      if (r.visDecoder.visState == 4) {
        startAfterHeader(r);
        noteHeaderLineStart(c.bestEnd);
        // The line began within this sample: the next ends that much sooner.
        const double sooner = std::min<double>(c.lateBy, r.demod.sampleInterval - 1);
        r.demod.sampleEnd += static_cast<uint32_t>(sooner);
        readBackLineStart(r, r.sampleEndTime - sooner);
      } else
        endWithoutPicture(r);
      r.visDecoder.visState = 1;
      break;
    case VisHeard::LongTone:
      endPicture();
      postLamp(kLampVis, 1);
      break;
    case VisHeard::Nothing: break;
  }
}

}  // namespace

void visStep() {
  Receiver& r = receiver();
  VisState& v = r.visDecoder;
  const uint16_t level = r.demod.filteredLevel;
  if (inSyncBand(level) && r.sync.syncCount < r.mode.searchLineSamples) ++r.sync.syncCount;
  if (r.followSignal) {
    followHeader(r);
    return;
  }
  if (!onPixelGrid(r)) {
    offGridStep(r);
    return;
  }
  switch (v.leaderState) {
    case 1:
      if (level > kToneLevel) {
        v.breakCount = 0;
        v.offGridCounts = 0;
        v.leaderState = 3;
      } else {
        ++v.leaderCount;
      }
      break;
    case 2:
      if (level <= kToneLevel) {
        v.leaderState = 1;
        v.leaderCount = 0;
      }
      break;
    case 3:
      if (level <= kToneLevel) {
        v.leaderState = 1;
      } else if (++v.breakCount > 4) {
        if (v.leaderCount > r.mode.pixelCount / 2) {
          v.leaderState = 4;
          v.visState = 2;
          v.visPhase = r.vis.visStartOffset;
          v.visBitIndex = 0;
          v.visSampleCount = 0;
          v.visSums.fill(0);
          v.bitSamples = 0;
          v.visThreshold = kToneLevel;
          passOffGridTime(r);
        } else {
          v.leaderState = 2;
        }
      }
      break;
    case 4:
      if (level <= v.visThreshold) {
        v.toneEndCount = 0;
        v.leaderState = 5;
      }
      break;
    case 5:
      if (level > v.visThreshold) {
        v.leaderState = 4;
      } else if (++v.toneEndCount > 12) {
        visEnd(r);
      }
      break;
    default: break;
  }
  if (v.visState == 7)
    v.visState = 1;
  else if (v.visState == 2)
    collectSample(r);
}

}  // namespace quelm
