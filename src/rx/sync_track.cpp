#include "rx/sync_track.h"

#include <algorithm>
#include <cmath>

#include "core/station_config.h"
#include "modes/further_modes.h"
#include "modes/mode_line_periods.h"
#include "modes/mode_table.h"
#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/frequency_offset.h"
#include "rx/line_ring.h"
#include "rx/measured_tone.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr double kSyncThresholdHz = 1350;
constexpr double kEdgesAfterMs = 1.8;  // the edges are looked at this long after the pulse
constexpr double kReachMs = 0.6;       // the window's best end lies this near the sample's
constexpr double kEdgeStepHz = 150;    // an edge lower than this is not timed
constexpr double kPullLines = 2;   // a shift of the syncs is taken back over this many lines
constexpr double kCloseMs = 0.25;  // a sync this near its prediction is the sender's
// The spread of line numbers (sum of squares about their mean) at which a fit counts as much as
// the estimate the track began with: six lines.
constexpr double kPriorSpread = 17.5;
constexpr int kHeldAfter = 8;       // syncs taken before a track counts as held
constexpr int kLetGoLines = 16;     // lines without a sync before a track is let go
constexpr double kMaxRatio = 2e-3;  // the sender's clock may be this far off
constexpr double kCountsPerMs = platform::kCountsPerSecond / 1000.0;

// The published porch after the sync pulse of mode m in ms.
double publishedPorchMs(int m) {
  if (isFurtherMode(m)) return furtherMode(m).porchMs;
  if (m <= 3) return 0.572;
  if (m >= 7 && m <= 10) return 0.5;
  if (m >= 11 && m <= 15) return 1.5;
  if (m == 22 || m == 23) return 3;
  return 0;
}

// The time from the end of a VIS header to the end of the sync before red in the Scottie modes,
// in ms (the next lines' come whole lines later): the published 9 ms sync after the header, a
// separator and green, a separator and blue, and the sync, as the track and the VIS header
// measure the two on standard signals on time (the mean over 11,025 and 48,000 samples a
// second, 0.01 to 0.16 ms later than published); 0 in the other modes.
double headerToSyncMs(int m) {
  switch (m) {
    case 11: return 297.524;  // S1: 9 + 2 x (1.5 + 138.24) + 9 = 297.48 published
    case 12: return 197.186;  // S2: 9 + 2 x (1.5 + 88.064) + 9 = 197.128
    case 13: return 297.550;  // S3
    case 14: return 197.136;  // S4
    case 15: return 712.364;  // DX: 9 + 2 x (1.5 + 345.6) + 9 = 712.2
    default: return 0;
  }
}

// The published sync pulse of mode m in ms; 0 where the mode has no published timing, which
// leaves its line to the mode table.
double publishedSyncMs(int m) {
  if (isFurtherMode(m)) return furtherMode(m).syncMs;
  if (m <= 3) return 4.862;               // Martin
  if (m >= 7 && m <= 10) return 5.5225;   // SC-2
  if (m >= 11 && m <= 15) return 9;       // Scottie
  if (m == 17) return 7;                  // Robot 12 b/w
  if (m == 18 || m == 19) return 12;      // Robot 24, 36 b/w
  if (m == 22 || m == 23) return 9;       // Robot 36, 72 colour
  return 0;
}

double lineOf(const ModeDescriptor& d) { return 3.0 * scanCounts(d) + gapCounts(d); }

// The line the sender's syncs are expected at, in audio samples, at the mode's own clock.
double expectedLineSamples(const Receiver& r) {
  const platform::ReceiveInput& in = platform::receiveInput();
  if (!in.source) return 0;
  const double perSample = platform::kCountsPerSecond * (1 + r.clockPpm * 1e-6) / in.source->sampleRate();
  return r.track.lineCounts / perSample;
}

double samplesPerMs() { return kCountsPerMs / countsPerAudioSample(); }

// The end of the sync pulse near `end`: where the window of the sync's length holds the lowest
// mean, looked for within `reach` counts either way at a twentieth of it, with a parabola through
// the lowest three.
double refinedSyncEnd(const SyncTrack& t, double end, double reach, double latest) {
  constexpr int kSteps = 20;
  const double step = 2 * reach / kSteps;
  std::array<double, kSteps + 1> mean{};
  int best = -1;
  for (int i = 0; i <= kSteps; ++i) {
    const double at = end - reach + i * step;
    mean[static_cast<std::size_t>(i)] = at <= latest ? heardHz(at - t.syncCounts, at) : 0;
    if (mean[static_cast<std::size_t>(i)] > 0 && (best < 0 || mean[static_cast<std::size_t>(i)] < mean[static_cast<std::size_t>(best)])) best = i;
  }
  if (best <= 0 || best >= kSteps || mean[static_cast<std::size_t>(best + 1)] == 0) return best < 0 ? end : end - reach + best * step;
  const double a = mean[static_cast<std::size_t>(best - 1)], b = mean[static_cast<std::size_t>(best)], c = mean[static_cast<std::size_t>(best + 1)];
  const double curve = a - 2 * b + c;
  const double shift = curve > 0 ? std::clamp(0.5 * (a - c) / curve, -0.5, 0.5) : 0;
  return end - reach + (best + shift) * step;
}

// The measured frequency at a moment (one step of the frequency input).
double hzAt(double at) { return heardHz(at - 0.02 * kCountsPerMs, at + 0.02 * kCountsPerMs); }

// Where, within `reach` of `guess`, the measured frequency passes `level` upward (or downward):
// the passage nearest the guess, interpolated between steps of 0.04 ms; 0 when there is none.
// The steps are looked at outward from the guess, so the search ends at the first passage.
double passage(double guess, double reach, double level, bool upward) {
  const double step = 0.04 * kCountsPerMs;
  // The passage between two steps (the earlier first), or 0.
  auto between = [&](double at, double a, double b) {
    const bool passes = upward ? a < level && b >= level : a > level && b <= level;
    return a > 0 && b > 0 && passes ? at + step * (level - a) / (b - a) : 0.0;
  };
  const int steps = static_cast<int>(std::lround(reach / step));
  double right = hzAt(guess), left = right;
  for (int k = 0; k < steps; ++k) {
    const double nextRight = hzAt(guess + (k + 1) * step), nextLeft = hzAt(guess - (k + 1) * step);
    const double later = between(guess + k * step, right, nextRight);
    const double earlier = between(guess - (k + 1) * step, nextLeft, left);
    if (later > 0 && earlier > 0) return later - guess < guess - earlier ? later : earlier;
    if (later > 0 || earlier > 0) return later > 0 ? later : earlier;
    right = nextRight;
    left = nextLeft;
  }
  return 0;
}

// The sync pulse's end from its edges: each where the frequency passes halfway between the pulse
// and the tone beside it, a place the smoothing of the frequency input does not move. The pulse
// begins after the end of a scan; it ends into the porch, which only Scottie and Robot hold long
// enough to be measured (the others' porch is shorter than the smoothing). The window's end
// serves where no edge can be told.
double syncEndFromEdges(const SyncTrack& t, double windowEnd) {
  const double ms = kCountsPerMs, length = t.syncCounts, start = windowEnd - length;
  const double pulse = heardHz(windowEnd - 0.75 * length, windowEnd - 0.25 * length);
  const double before = heardHz(start - 1.0 * ms, start - 0.6 * ms);
  const double fall = before > pulse + kEdgeStepHz ? passage(start, 0.8 * ms, (pulse + before) / 2, false) : 0;
  double rise = 0;
  if (t.porchCounts >= 1.5 * ms) {
    const double porch = heardHz(windowEnd + 0.3 * ms, windowEnd + t.porchCounts - 0.3 * ms);
    if (porch > pulse + kEdgeStepHz) rise = passage(windowEnd, 0.8 * ms, (pulse + porch) / 2, true);
  }
  if (rise > 0 && fall > 0) return (rise + fall + length) / 2;
  if (fall > 0) return fall + length;
  if (rise > 0) return rise;
  return windowEnd;
}

void addToFit(FitSums& t, double k, double time) {
  t.n += 1;
  t.sk += k;
  t.skk += k * k;
  t.st += time;
  t.skt += k * time;
}

// Syncs on the track before its fit alone is used.
constexpr double kOwnFitAfter = 4;

// The fit the track follows: of the syncs taken on it once there are a few.
const FitSums& trackFit(const SyncTrack& t) { return t.onTrack.n >= kOwnFitAfter ? t.onTrack : t.all; }

// The fitted line period (samples) and the time of line 0; false while the fit is not determined.
bool fitted(const FitSums& t, double& period, double& start) {
  const double det = t.n * t.skk - t.sk * t.sk;
  if (t.n < 2 || det <= 0) return false;
  period = (t.n * t.skt - t.sk * t.st) / det;
  start = (t.st - period * t.sk) / t.n;
  return period > 0;
}

// Where the sender's sync ends after the end of the decoder's line (ms) when the picture lands
// where the sender put it, as measured on standard signals of natural photos on time (at 48,000
// and 11,025 samples a second); 0 where not measured, which leaves the line where the lock or
// the header put it. M4 and S4 have the lines of M2 and S2. In DX, whose columns last a
// millisecond, the station's own transmitter spreads 319 columns over the scan where standard
// senders send 320, which puts the middle of its picture half a column later: the time lies
// between the two (-0.08 ms for standard senders, -0.6 for the station's own).
double syncAfterLineEndMs(int m) {
  switch (m) {
    case 0:
    case 2: return -0.1;  // M1, M3
    case 1:
    case 3: return -0.48;  // M2, M4
    case 11:
    case 13: return -0.51;  // S1, S3
    case 12:
    case 14: return -0.58;  // S2, S4
    case 15: return -0.3;   // DX
    case 10: return -0.35;  // SC-2 180
    case 22: return -2.98;  // R36
    case 23: return -2.98;  // R72
    case 17:
    case 18:
    case 19: return -0.03;  // Robot 12, 24 and 36 b/w
    default: return 0;
  }
}

// The track places the decoder's line itself when the line runs free of the syncs (F-Run, and
// Martin, Scottie and SC-2 always), or is a Robot line (its line sync, placing the line on each
// sync as the input measures it, follows the sample phase of the sync), and its place is known.
bool placesLine(const Receiver& r) {
  const uint8_t type = r.decoder.decoderType;
  const bool freeLine = r.decoder.freeRun == 1 || type == kScanRgb || type == kScanMartin || type == kScanScottie ||
                        type == kScanRobotAlt || type == kScanRobotBoth || type == kScanLuminance;
  return freeLine && r.track.syncAfterLineEnd != 0;
}
bool linePlaced(const Receiver& r) { return placesLine(r) && r.track.lineEnd > 0; }

// A line running this far off the track's place is started anew on it.
constexpr double kRestartMs = 1;
// A track starts a line within this many lines of its last sync.
constexpr double kLiveLines = 2.5;

// The sender's ratio from the fit, and the receive clock set to it, with a pull that brings
// the sync at `syncEnd` (counts) back to the phase the track holds (a Scottie header's, or else
// the anchor's): a fit still settling then leaves no lasting shift, and the syncs stay where the
// decoder's lines expect them.
void followFit(Receiver& r, double syncEnd) {
  SyncTrack& t = r.track;
  double period = 0, start = 0;
  const FitSums& sums = trackFit(t);
  if (sums.n < 3 || !fitted(sums, period, start)) return;
  // A fit of few lines counts for little against the estimate the track began with.
  const double spread = sums.skk - sums.sk * sums.sk / sums.n;
  const double weight = spread / (spread + kPriorSpread);
  const double fit = std::clamp(expectedLineSamples(r) / period, 1 - kMaxRatio, 1 + kMaxRatio);
  t.senderRatio = t.priorRatio + (fit - t.priorRatio) * weight;
  // The sync where the fit puts it: a single sync's end moves with the picture beside it.
  const double fittedEnd = syncEnd + (start + static_cast<double>(t.lastLine) * period - t.lastTime) * countsPerAudioSample();
  t.fittedSyncEnd = fittedEnd;
  t.fittedLine = period * countsPerAudioSample();
  const double phase = linePlaced(r) ? t.lineEnd + t.syncAfterLineEnd : t.headerPhase ? t.headerSyncEnd : t.anchorCount;
  const double late = std::remainder(fittedEnd - phase, t.lineCounts);
  // A picture that nothing has shown to be one (no header, no held track) running off the
  // track's line is one of noise begun before the sender came: it ends, and the next begins
  // on the track. A header heard, whose picture begins with its line, is left to it.
  if (linePlaced(r) && r.decoder.decoderState != 1 && r.ring.pictureEvidence == 0 && !r.visCorrelator.waiting &&
      std::abs(late) > kRestartMs * kCountsPerMs) {
    endPicture();
    t.pull = 0;
    platform::setReceiveClockCorrection(trackedClockPpm(), static_cast<uint64_t>(r.sampleEndTime));
    return;
  }
  t.pull = std::clamp(-late / (kPullLines * t.lineCounts), -kMaxRatio, kMaxRatio);
  platform::setReceiveClockCorrection(trackedClockPpm(), static_cast<uint64_t>(r.sampleEndTime));
}

// Takes the sync of `line` onto the track; `close` when it lies near its prediction. Only the
// syncs of a held track that come line after line, each near its place, are the sender's and
// show a picture: noise anchors a track of three now and then, and once a transmission has
// ended a noise pulse may still fall within a held track's tolerance.
void take(Receiver& r, int64_t line, double time, double syncEnd, bool close) {
  SyncTrack& t = r.track;
  const bool next = line == t.lastLine + 1;
  addToFit(t.all, static_cast<double>(line), time);
  addToFit(t.onTrack, static_cast<double>(line), time);
  t.lastLine = line;
  t.lastTime = time;
  if (++t.taken >= kHeldAfter && next && close) {
    notePictureEvidence(kHeldSyncTrack);
    noteSyncTone(syncEnd, t.syncCounts);
  }
  followFit(r, syncEnd);
}

// Lets the track go. One that never held gives back the ratio it began with: noise anchors a
// track of a few syncs now and then, which must not bend the clock.
void letGo(Receiver& r) {
  SyncTrack& t = r.track;
  if (t.taken < kHeldAfter) t.senderRatio = t.priorRatio;
  t.anchored = false;
  t.headerPhase = false;
  t.pull = 0;
  platform::setReceiveClockCorrection(trackedClockPpm(), static_cast<uint64_t>(r.sampleEndTime));
}

// Anchors a new track when `a` and two or more of the recent syncs lie whole lines apart.
bool anchor(Receiver& r, double a) {
  SyncTrack& t = r.track;
  const double line = expectedLineSamples(r) / t.senderRatio;
  const double jitter = 0.5 * samplesPerMs();
  std::array<double, 8> times{};
  std::array<int64_t, 8> lines{};
  int found = 0;
  for (int i = 0; i < t.recentCount; ++i) {
    const double d = a - t.recent[static_cast<std::size_t>(i)];
    const auto k = static_cast<int64_t>(std::llround(d / line));
    if (k < 1 || k > 8 || std::abs(d - static_cast<double>(k) * line) > 0.003 * static_cast<double>(k) * line + jitter) continue;
    times[static_cast<std::size_t>(found)] = t.recent[static_cast<std::size_t>(i)];
    lines[static_cast<std::size_t>(found)] = -k;
    ++found;
  }
  if (found < 2) return false;
  if (t.anchored) letGo(r);
  t.anchored = true;
  t.origin = a;
  t.all = t.onTrack = FitSums{};
  t.taken = 0;
  t.recentCount = t.recentNext = 0;
  for (int i = 0; i < found; ++i) {
    const auto k = static_cast<std::size_t>(i);
    addToFit(t.all, static_cast<double>(lines[k]), times[k] - a);
  }
  t.taken = found;
  return true;
}

void remember(SyncTrack& t, double a) {
  t.recent[static_cast<std::size_t>(t.recentNext)] = a;
  t.recentNext = (t.recentNext + 1) % static_cast<int>(t.recent.size());
  t.recentCount = std::min(t.recentCount + 1, static_cast<int>(t.recent.size()));
}

// A sync pulse ended at `syncEnd` (counts).
void syncSeen(Receiver& r, double syncEnd) {
  SyncTrack& t = r.track;
  const double a = audioPosition(syncEnd);
  if (t.anchored) {
    double period = 0, start = 0;
    if (!fitted(trackFit(t), period, start)) period = expectedLineSamples(r) / t.senderRatio, start = 0;
    const double time = a - t.origin;
    const auto line = static_cast<int64_t>(std::llround((time - start) / period));
    if (line > t.lastLine) {
      const double tolerance = samplesPerMs() + 0.002 * static_cast<double>(line - t.lastLine) * period;
      const double off = std::abs(time - (start + static_cast<double>(line) * period));
      if (off <= tolerance) {
        take(r, line, time, syncEnd, off <= kCloseMs * samplesPerMs());
        return;
      }
    }
    if (time - t.lastTime > kLetGoLines * period) letGo(r);
  }
  if (anchor(r, a)) {
    t.anchorCount = syncEnd;
    t.priorRatio = t.senderRatio;
    take(r, 0, 0, syncEnd, false);
    return;
  }
  remember(t, a);
}

}  // namespace

void resetSyncTrack() {
  Receiver& r = receiver();
  SyncTrack& t = r.track;
  const double ratio = t.anchored && t.taken < kHeldAfter ? t.priorRatio : t.senderRatio;
  t = SyncTrack{};
  t.senderRatio = ratio;
  const int m = workingConfig().currentMode;
  const ModeDescriptor& own = isFurtherMode(m) ? furtherMode(m).descriptor : kDefaultModeTable[static_cast<std::size_t>(m)];
  const ModeLinePeriod& p = modeLinePeriod(m);
  // Only a published timing says what the sender's syncs are.
  const double syncMs = publishedSyncMs(m);
  if (r.mode.scanType == kScanNoPicture || syncMs <= 0 || p.publishedMs <= 0 || lineOf(own) <= 0) return;
  t.lineCounts = p.receivedCounts * lineOf(r.mode) / lineOf(own);
  t.syncCounts = static_cast<uint32_t>(syncMs * p.receivedCounts / p.publishedMs);
  t.porchCounts = static_cast<uint32_t>(publishedPorchMs(m) * p.receivedCounts / p.publishedMs);
  t.headerToSyncMs = headerToSyncMs(m);
  t.syncAfterLineEnd = syncAfterLineEndMs(m) * kCountsPerMs;
}

void clearSyncTrack() {
  receiver().track.senderRatio = 1;
  resetSyncTrack();
}

namespace {

// The look at the window that ends at `end`; kept out of line, so that the samples that need
// no look (most of them) pass at the cost of a test.
[[gnu::noinline]] void lookForSync(Receiver& r, double end) {
  SyncTrack& t = r.track;
  const double m = heardHz(end - t.syncCounts, end);
  if (m > 0 && m < kSyncThresholdHz) {
    if (!t.candidate || m < t.bestMean) {
      t.bestMean = m;
      t.bestEnd = end;
    }
    t.candidate = true;
    return;
  }
  if (!t.candidate) {
    t.nextLook = end + staysAboveFor(m, kSyncThresholdHz, t.syncCounts);
    return;
  }
  const double edgesAfter = std::max(kEdgesAfterMs * kCountsPerMs, static_cast<double>(t.porchCounts));
  if (end - t.bestEnd < edgesAfter + kReachMs * kCountsPerMs) return;
  t.candidate = false;
  // Higher tones before the pulse: not the middle of a longer low tone.
  const double before = heardHz(t.bestEnd - 1.5 * t.syncCounts, t.bestEnd - t.syncCounts);
  if (before < kSyncThresholdHz) return;
  const double windowEnd = refinedSyncEnd(t, t.bestEnd, kReachMs * kCountsPerMs, end);
  syncSeen(r, end - windowEnd >= edgesAfter ? syncEndFromEdges(t, windowEnd) : windowEnd);
}

}  // namespace

void syncTrackSample(double end) {
  Receiver& r = receiver();
  const SyncTrack& t = r.track;
  if (t.lineCounts > 0 && t.syncCounts != 0 && end >= t.nextLook) lookForSync(r, end);
}

bool lineEndOnTrack(double end, double length, double& late) {
  const Receiver& r = receiver();
  const SyncTrack& t = r.track;
  // Only a sender still heard starts a line: a sync since the decoder's last line ended (not
  // the last of a picture just ended), and lately.
  if (!t.anchored || t.fittedLine <= 0 || !placesLine(r) || t.fittedSyncEnd <= t.lineEnd ||
      end - t.fittedSyncEnd > kLiveLines * t.fittedLine)
    return false;
  const double base = t.fittedSyncEnd - t.syncAfterLineEnd;
  late = end - (base + std::floor((end - base) / t.fittedLine) * t.fittedLine);
  return late < length;
}

void noteLineEnd(double end) { receiver().track.lineEnd = end; }

void noteLock() { receiver().track.headerPhase = false; }

void noteHeaderLineStart(double end) {
  SyncTrack& t = receiver().track;
  t.headerPhase = t.headerToSyncMs > 0;
  t.headerSyncEnd = end + t.headerToSyncMs * kCountsPerMs;
}

double trackedClockPpm() {
  const Receiver& r = receiver();
  return ((1 + r.clockPpm * 1e-6) * r.track.senderRatio * (1 + r.track.pull) - 1) * 1e6;
}

}  // namespace quelm
