#include "rx/line_decoder.h"

#include <algorithm>

#include "core/mode_records.h"
#include "core/station_config.h"
#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/decoder_steps.h"
#include "rx/demodulator.h"
#include "rx/line_ring.h"
#include "rx/line_sync.h"
#include "rx/lock_search.h"
#include "rx/mode_search.h"
#include "rx/sync_track.h"
#include "rx/vis_decoder.h"

namespace quelm {

namespace decoder {

void afterLastChannel(Receiver& r) { toGap(r, r.decoder.freeRun == 1 ? 6 : 1); }

void idle(Receiver& r) {
  if (++r.decoder.sampleCounter >= r.decoder.gapEnd) r.decoder.sampleCounter = 0;
}

void sync(Receiver& r) {
  DecoderState& dec = r.decoder;
  const uint8_t type = dec.decoderType;
  if (dec.freeRun == 1 || type == kScanRgb || type == kScanMartin || type == kScanScottie) {
    if (lockSearchStep()) {
      dec.sampleCounter = r.mode.counterAfterSync;
      dec.decoderState = r.mode.stateAfterSync;
    }
  } else if (lineSyncStep()) {
    dec.decoderState = 6;
    dec.sampleCounter = static_cast<uint16_t>(dec.gapEnd - r.mode.gapAfterSync);
  }
}

void endOfLine(Receiver& r, uint8_t firstState) {
  DecoderState& dec = r.decoder;
  dec.sampleCounter = 0;
  if (r.followSignal) noteLineEnd(r.sampleEndTime);
  channelStart(r);
  if (dec.rowOpen) {
    dec.rowOpen = false;
    dec.decoderState = firstState;
    return;
  }
  publishRow();
  if (dec.rowCounter == 255 || (dec.rowCounter == 254 && dec.lineDoubling)) {
    endPicture();
    return;
  }
  if (dec.rowCounter < 256) ++dec.rowCounter;
  if (dec.lineDoubling && dec.rowCounter < 256) ++dec.rowCounter;
  dec.decoderState = firstState;
}

}  // namespace decoder

namespace {

void feedScope(Receiver& r) {
  ScopeFeed& s = r.scope;
  const uint16_t level = r.demod.rawLevel;
  if (s.scopeMode == kScopeTrace) {
    const uint16_t k = r.decoder.sampleCounter;
    if (k & 1) {
      const uint16_t j = k / 2 > 159 ? 159 : k / 2;
      s.traceNew[j] = static_cast<uint8_t>(level / 7);
      s.traceLast = j;
    }
  } else if (s.scopeMode == kScopeHistogram) {
    s.histogramIndex = static_cast<uint16_t>((s.histogramIndex + 1) % s.histogramNew.size());
    s.histogramNew[s.histogramIndex] = static_cast<uint8_t>(92 - level / 6);
  }
}

// One step of the scan type's state machine; false for a type without one.
bool step(Receiver& r, uint8_t px) {
  switch (r.decoder.decoderType) {
    case kScanLuminance: decoder::stepLuminance(r, px); break;
    case kScanNoPicture: modeSearchStep(); break;
    case kScanRgb: decoder::stepRgb(r, px); break;
    case kScanMartin: decoder::stepMartin(r, px); break;
    case kScanScottie: decoder::stepScottie(r, px); break;
    case kScanRobotAlt: decoder::stepRobotAlternating(r, px); break;
    case kScanRobotBoth: decoder::stepRobotBoth(r, px); break;
    case kScanPd: decoder::stepPd(r, px); break;
    default: return false;
  }
  return true;
}

// A line waiting for its phase takes it from the sync track when one holds (with F-Run, as in
// Martin, Scottie and SC-2, free of the lock search): the line ends where the track puts the
// sender's, as the gap's last sample would end it, without a row; the next sample is
// shortened by the time the end lies before this one's.
bool startLineOnTrack(Receiver& r, uint8_t px) {
  DecoderState& dec = r.decoder;
  double late = 0;
  if (!r.followSignal || dec.decoderState != 1 || !lineEndOnTrack(r.sampleEndTime, r.visDecoder.sampleLength, late))
    return false;
  noteLock();
  dec.decoderState = 6;
  dec.sampleCounter = static_cast<uint16_t>(dec.gapEnd - 1);
  dec.rowOpen = true;
  dec.rowZeroHeld = false;  // a Scottie line begun on the track draws no row 0 held from a header
  step(r, px);
  r.demod.sampleEnd += static_cast<uint32_t>(std::min<double>(late, r.demod.sampleInterval - 1));
  return true;
}

}  // namespace

void decodeSample() {
  Receiver& r = receiver();
  r.visDecoder.sampleLength = r.demod.sampleInterval;
  feedScope(r);
  const uint8_t px = pixelLevel();
  if (!startLineOnTrack(r, px) && !step(r, px)) return;
  visStep();
}

void loadReceiveMode(int m) {
  Receiver& r = receiver();
  WorkingConfig& config = workingConfig();
  config.currentMode = static_cast<uint16_t>(m);
  r.mode = modeDescriptor(m);
  r.vis = visEntry(m);
  DecoderState& dec = r.decoder;
  dec.decoderType = r.mode.scanType;
  r.scan = ownScan(r.mode);
  if (dec.decoderType == kScanScottie) decoder::loadScottieScan(r, m);
  if (dec.decoderType == kScanMartin) decoder::loadMartinScan(r, m);
  if (dec.decoderType == kScanLuminance || dec.decoderType == kScanRobotAlt || dec.decoderType == kScanRobotBoth)
    decoder::loadRobotScan(r, m);
  if (dec.decoderType == kScanRgb) r.scan = sc2Scan(m, r.mode, r.standardLines);
  dec.lineDoubling = r.mode.lineCount < 200 && dec.decoderType != kScanPd;  // a PD line carries two rows
  // Rows of the Robot one-chroma modes are shown two lines late, once both colour differences
  // of their pair are in; the station's own numbering puts them a line (doubled) or two rows
  // earlier than they were sent. Robot 36 with the published colour shows them three lines
  // late, once the next pair is in too (its colour differences are blended between the pairs).
  dec.chromaDelay = r.publishedRobotColour ? (dec.lineDoubling ? 4 : 3) : (dec.lineDoubling ? 2 : 4);
  dec.gapEnd = static_cast<uint16_t>(r.scan.gapSlots + r.scan.columns);
  r.demod.sampleInterval = r.mode.pixelTime;
  r.demod.sampleDivisor = r.mode.pixelTime / 64;
  // The frequency input's window on a clean signal follows the pixel time, a quarter second on
  // in the signal (past every sample the input has read ahead). The Robot modes keep the rule:
  // the station's own Robot transmission lies further below an exact signal at a sharper one.
  const bool robot = dec.decoderType == kScanRobotAlt || dec.decoderType == kScanRobotBoth;
  const uint16_t pixel = robot ? 0 : r.scan.pixelTime;
  platform::setReceivePixelTime(pixel / double{platform::kCountsPerSecond},
                                static_cast<uint64_t>(r.sampleEndTime + platform::kCountsPerSecond / 4.0));
  r.sync.lockTolerance = static_cast<uint16_t>(20 * r.mode.syncWindow);
  r.clockPpm = modeClockCorrectionPpm(m, ClockDirection::Receive, r.clock);
  if (r.followSignal) resetSyncTrack();
  if (r.followSignal)
    platform::setReceiveClockCorrection(trackedClockPpm(), static_cast<uint64_t>(r.sampleEndTime));
  else
    platform::setReceiveClockCorrection(r.clockPpm);
  if (r.mode.forceFreeRun) {
    if (r.requests.lamp[kLampFreeRun] == 0) {
      postLamp(kLampFreeRun, 1);
      config.stationFlags |= kFlagFreeRun;
    }
    dec.freeRun = 1;
  } else {
    dec.freeRun = r.requests.lamp[kLampFreeRun] != 0;
  }
  if (dec.decoderType == kScanNoPicture) startModeSearch();
}

}  // namespace quelm
