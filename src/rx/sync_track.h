// Following the other station's line timing (on_air = standard): the sync pulses are found in
// the measured frequency, their times taken in audio samples (which no clock correction moves),
// and the sender's line period fitted to them by least squares. The receive clock is then set
// so that the sender's line lasts exactly the receiver's line in timer counts: every decoder,
// free-running or not, samples each line on the sender's own timing.
//
// How the estimate is made: a sync is the moment a window of the mode's sync length holds the
// lowest mean frequency below 1350 Hz, with higher tones before and after it, its end timed from
// its edges. Three syncs whose spacings are whole lines within 0.3 % of the expected line anchor
// a track; from then on a sync is taken when it falls within 1 ms (plus 0.2 % a line since the
// last one) of the track's prediction, and the line period is fitted to the syncs taken (once
// four are on the track, to those alone, not the older ones that anchored it), a fit of few
// lines weighed against the estimate the track began with. Others
// (false syncs, noise) are left out; missed syncs only leave a line out of the fit. A pull
// brings the syncs back over two lines to the phase the track holds (where the decoder's own
// free-running line puts them, else the anchor's or a Scottie header's). A track without a sync
// for 16 lines is let go and the clock keeps the last estimate; one that never held (eight
// syncs) gives back the estimate it began with.
// How fast it settles: the clock follows from the third sync on; the weight of the starting
// estimate sets the pace, a sender 500 ppm off is followed within 10 ppm after 20 to 28 lines
// clean and 30 to 40 at 10 dB SNR, while the pull keeps the lines in place meanwhile.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

struct FitSums {
  double n = 0, sk = 0, skk = 0, st = 0, skt = 0;
};

struct SyncTrack {
  // Sync detection, in timer counts of the receive clock.
  uint32_t syncCounts = 0;  // the mode's sync pulse
  uint32_t porchCounts = 0; // and the porch after it
  double lineCounts = 0;    // the receiver's line
  double nextLook = 0;      // no window can fall below the threshold before this (counts)
  bool candidate = false;   // a window below the threshold is being followed
  double bestMean = 0;      // its lowest mean frequency (Hz) and where that window ends
  double bestEnd = 0;
  // Syncs seen lately (audio sample positions), for anchoring a track.
  std::array<double, 8> recent{};
  int recentCount = 0;
  int recentNext = 0;
  // The track: sums for the least-squares fit of sync time (samples, from `origin`) against
  // line number, over every sync taken and over those taken on the track alone (not the ones
  // before the anchor, among which an older pulse of noise may have passed for a sync).
  bool anchored = false;
  double origin = 0;
  FitSums all, onTrack;
  int64_t lastLine = 0;    // line number of the last sync taken
  double lastTime = 0;     // and its time (samples, from origin)
  int taken = 0;           // syncs taken since the anchor
  double anchorCount = 0;  // the anchor's sync (counts): the phase held while no line runs
  // The decoder's line: where its last line ended (counts), and where in it the sender's sync
  // ends when the picture lands where the sender put it (counts after the line's end).
  double lineEnd = 0;
  double syncAfterLineEnd = 0;
  // The sync the fit puts on the last line taken (counts) and the fitted line (counts): where
  // a line that waits for no lock begins.
  double fittedSyncEnd = 0;
  double fittedLine = 0;
  // After a VIS header in Scottie, the phase the decoder's line took from it instead: where a
  // sync ends (counts) as the header's end puts it.
  double headerToSyncMs = 0;  // the mode's time from a header's end to a sync's end, or 0
  bool headerPhase = false;
  double headerSyncEnd = 0;
  // The sender's line against the one expected at the mode's clock (1: on time), and the pull
  // towards the anchor's phase on top of it.
  double senderRatio = 1;
  double pull = 0;
  double priorRatio = 1;  // the ratio when the track was anchored
};

// The track starts anew for the loaded mode (the sender's ratio is kept: the same sender's
// clock).
void resetSyncTrack();
// Forgets the sender's ratio as well (a new reception).
void clearSyncTrack();

// One decoder sample has ended at `end` (timer counts, the receive clock's absolute count).
void syncTrackSample(double end);

// The decoder's line has just taken its phase from a lock: the track holds the anchor's.
void noteLock();
// The decoder's line has just been started after a VIS header that ended at `end` (counts). In
// Scottie the track then holds the syncs where the header puts them, which is where the
// decoder expects them: the header's end is found in the receiver's time, so a sender whose
// clock runs off puts it a little off (500 ppm over its 300 ms of leader and bits: 0.15 ms), and
// the syncs before the track has settled run off as well (0.2 ms a line at 500 ppm); the sharp
// Scottie picture would lose up to 3 dB to that fraction of a column.
void noteHeaderLineStart(double end);

// The decoder's line ended at `end` (counts): the track holds the sender's syncs where this
// line puts them.
void noteLineEnd(double end);

// A line that runs free of the syncs (F-Run; Martin, Scottie and SC-2 always) waits for no lock
// once a track holds: true when the end of the sender's line as the track puts it fell within
// the sample of `length` counts that ended at `end`; `late` says how long before `end`.
bool lineEndOnTrack(double end, double length, double& late);

// The receive clock's correction for the loaded mode with the sender's ratio.
double trackedClockPpm();

}  // namespace quelm
