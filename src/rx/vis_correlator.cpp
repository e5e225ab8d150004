#include "rx/vis_correlator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "modes/further_modes.h"
#include "platform/virtual_counter.h"
#include "rx/measured_tone.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr double kCountsPerMs = platform::kCountsPerSecond / 1000.0;
constexpr double kMinSpanHz = 150;     // leader above the 1200 Hz bits, at the least
constexpr double kBitStep = 1.0 / 7;   // a bit's distance from 1200 Hz, in leader spans
constexpr double kSteadyBit = 0.3 * kBitStep;  // all bits this near 1200 Hz: a long tone
constexpr double kMaxBit = 2.5 * kBitStep;
constexpr double kBandMiddleHz = 1600;  // where noise pulls the measured tones
constexpr double kMaxScore = 0.15;       // an alignment that fits the pattern worse is none
constexpr double kCleanScore = 0.02;     // one that fits better is clean
constexpr double kClearBit = 2;          // a bit's tone at least this much stronger than the other
constexpr double kHighestZeroHz = 1500;
constexpr double kLowestLeaderHz = 1650;
constexpr double kSearchMs = 12;         // the best alignment is looked for this long
constexpr double kHoldOffMs = 600;       // no header ends this soon after another
// Alignments are laid at most this often: the shortest sample of the station's own modes (Robot
// 36, 0.275 ms), whose grid the search was made on; the best is refined to 0.05 ms anyway. The
// shorter samples of PD 120 (0.19 ms) would only multiply the work.
constexpr double kFitStepMs = 0.27;

struct Fit {
  bool header = false;
  bool longTone = false;  // the leader, then 1200 Hz through all the bits
  double score = 0;
  double offsetHz = 0;
  double passesNotFor = 0;  // no alignment can pass within this of this one (counts), where told
};

// The header's pattern laid against the signal that ends at `end`, in the mean frequencies of
// its parts.
Fit fitHeader(double end) {
  auto mean = [end](double fromMs, double toMs) { return heardHz(end - fromMs * kCountsPerMs, end - toMs * kCountsPerMs); };
  Fit f;
  const double stop = mean(30, 0), start = mean(300, 270);
  // Noise (and silence) reads as the band's middle: the 1200 Hz bits lie below it and the
  // leader above, mistuned or not. The bits are looked at first: most samples end there.
  const double zero = (start + stop) / 2;
  if (stop <= 0 || start <= 0) return f;
  if (zero > kHighestZeroHz) {
    // Both windows must lose the excess between them before the bits could be 1200 Hz ones.
    const double allowed = zero - kHighestZeroHz;
    f.passesNotFor = std::min(staysAboveFor(stop, stop - allowed, 30 * kCountsPerMs),
                              staysAboveFor(start, start - allowed, 30 * kCountsPerMs));
    return f;
  }
  const double leader = mean(590, 310);
  const double span = leader - zero;
  if (span < kMinSpanHz || std::abs(start - stop) > 0.15 * span || leader < kLowestLeaderHz) return f;
  const double before = (mean(320, 300) - zero) / span;
  std::array<double, 8> bits{};
  bool steady = true;
  for (int i = 0; i < 8; ++i) {
    bits[static_cast<std::size_t>(i)] = (mean(270 - 30 * i, 240 - 30 * i) - zero) / span;
    steady = steady && std::abs(bits[static_cast<std::size_t>(i)]) < kSteadyBit;
  }
  if (steady) {
    // The start and stop bits as steady as the bits between them: laid a few milliseconds early
    // on the header of byte 0 (every bit 1300 Hz), the bits read alike too, but the start bit
    // takes in the leader's end.
    f.longTone = before > 0.8 && std::abs(start - stop) < 2 * kSteadyBit * span;
    return f;
  }
  const double first = mean(900, 620);
  if (std::abs(first - leader) > 0.15 * span) return f;
  double score = std::pow((start - stop) / span, 2) + std::pow(before - 1, 2) + std::pow((first - leader) / span, 2);
  for (double x : bits) {
    if (std::abs(x) > kMaxBit) return f;
    score += std::pow(std::abs(x) - kBitStep, 2);
  }
  f.header = true;
  f.score = score;
  // The leader (1900 Hz) and the 1200 Hz bits lie 700 Hz apart; noise draws both towards the
  // band's middle by the same factor.
  const double factor = span / 700;
  f.offsetHz = (leader - kBandMiddleHz) / factor - (1900 - kBandMiddleHz);
  return f;
}

// The power of a tone in a bit, summed over its thirds (which keeps a tone some 40 Hz off the
// offset measured in full).
double bitPower(double from, double hz) {
  double power = 0;
  for (int third = 0; third < 3; ++third)
    power += heardTonePower(from + third * 10 * kCountsPerMs, from + (third + 1) * 10 * kCountsPerMs, hz);
  return power;
}

// The byte of the header that ends at `end`, each bit the stronger of its two tones by a clear
// margin, with even parity (or odd from a clean header, for the byte table to refuse); false
// when a bit is unclear or the parity fails. The tones are looked for at the offset measured
// and 30 Hz either side of it (in deep noise the leader tells the offset only roughly), and the
// offset at which they stand out most is taken.
bool headerByte(double end, double offsetHz, bool clean, uint8_t& byte) {
  double strongest = 0;
  bool found = false;
  for (double hz : {offsetHz - 30, offsetHz, offsetHz + 30}) {
    uint8_t b = 0;
    int ones = 0;
    double strength = 0;
    bool clear = true;
    for (int i = 0; i < 8 && clear; ++i) {
      const double from = end - (270 - 30 * i) * kCountsPerMs;
      const double one = bitPower(from, 1100 + hz), zero = bitPower(from, 1300 + hz);
      clear = std::max(one, zero) >= kClearBit * std::min(one, zero);
      strength += std::max(one, zero);
      if (one > zero) {
        b = static_cast<uint8_t>(b | 1u << i);
        ++ones;
      }
    }
    if (clear && (ones % 2 == 0 || clean) && strength > strongest) {
      strongest = strength;
      byte = b;
      found = true;
    }
  }
  return found;
}

// The time from a header's end to the sample at which the station's own header detection, on
// a standard signal, ends the header and starts the line in stateAfterVis at counterAfterVis
// (its leader recognition waits for the 1200 Hz tone to end and twelve samples more; measured,
// the mean over 11,025 and 48,000 samples a second): so the picture lands where it always has.
// In the modes whose line the sync track places (M1 to M4, S1 to S4, DX, SC-2 180), the line
// starts where the track then holds it (measured on natural photos at 48,000 samples a second,
// and on colour bars at 11,025), so that the first rows lie where the sender put them too.
constexpr double kLineAfterHeaderMs[] = {
    11.89, 12.37, 11.84, 12.39,         // Martin
    13.51, 14.73, 14.51,                // SC-1 b/w
    11.31, 11.34, 11.24, 17.37,         // SC-2
    15.36, 17.44, 15.39, 17.39, 25.07,  // Scottie
    12.91, 11.20, 16.07, 18.46,         // Robot b/w
    13.18, 11.90, 13.83, 16.66,         // Robot colour
    12.28, 12.28, 12.28,                // SC-1 colour
};

// The end of the best alignment, to a twentieth of a millisecond, among those within half a
// millisecond of `end` that the signal up to `latest` holds.
double refinedEnd(double end, double latest, double score) {
  double best = end;
  for (double at = end - 0.5 * kCountsPerMs; at <= end + 0.5 * kCountsPerMs && at <= latest; at += 0.05 * kCountsPerMs) {
    const Fit f = fitHeader(at);
    if (f.header && f.score < score) {
      score = f.score;
      best = at;
    }
  }
  return best;
}

// An alignment laid at `end`; kept out of line, so that the samples between alignments (most
// of them) pass at the cost of a few tests.
[[gnu::noinline]] VisHeard layAlignment(VisCorrelator& v, double end) {
  const Fit f = fitHeader(end);
  v.passesNotBefore = end + f.passesNotFor;
  if (f.longTone && !v.passing) {
    v.lastHeader = end;
    return VisHeard::LongTone;
  }
  if (f.header && f.score < kMaxScore && (!v.passing || f.score < v.bestScore)) {
    if (!v.passing) v.firstPass = end;
    v.passing = true;
    v.bestScore = f.score;
    v.bestEnd = end;
    v.bestOffsetHz = f.offsetHz;
  }
  if (!v.passing || end - v.firstPass < kSearchMs * kCountsPerMs) return VisHeard::Nothing;
  v.passing = false;
  v.bestEnd = refinedEnd(v.bestEnd, end, v.bestScore);
  if (!headerByte(v.bestEnd, v.bestOffsetHz, v.bestScore < kCleanScore, v.bestByte)) return VisHeard::Nothing;
  v.lastHeader = v.bestEnd;
  return VisHeard::Header;
}

}  // namespace

VisHeard visCorrelatorStep(double end) {
  VisCorrelator& v = receiver().visCorrelator;
  if (v.waiting && end >= v.lineAt) {
    v.waiting = false;
    v.lateBy = end - v.lineAt;
    return VisHeard::LineStart;
  }
  if (end - v.lastHeader < kHoldOffMs * kCountsPerMs || end - v.lastFit < kFitStepMs * kCountsPerMs)
    return VisHeard::Nothing;
  v.lastFit = end;
  if (!v.passing && end < v.passesNotBefore) return VisHeard::Nothing;
  return layAlignment(v, end);
}

void awaitLineStart(int m) {
  VisCorrelator& v = receiver().visCorrelator;
  v.waiting = true;
  const double after = isFurtherMode(m) ? furtherMode(m).lineAfterHeaderMs : kLineAfterHeaderMs[m];
  v.lineAt = v.bestEnd + after * kCountsPerMs;
}

}  // namespace quelm
