#include "rx/frequency_offset.h"

#include <algorithm>
#include <cmath>

#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/measured_tone.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr double kSyncHz = 1200;
constexpr double kMaxOffsetHz = 250;
constexpr int kSyncsToTrust = 3;     // syncs before they outweigh a header
constexpr double kSmallestStepHz = 1;  // the input is not retuned for less

// The offset the input was tuned by at `when` (counts).
double tuningAt(const FrequencyOffset& o, double when) { return when >= o.from ? o.hz : o.previousHz; }

// The frequency of the steady tone between two times (counts): where its power peaks near
// `nearHz`, by parabolas through the log power a quarter of the main lobe's half width either
// side. The mean frequency the input gives passes a median of a few steps, which at 48,000
// samples a second locks onto the ripple the mixing image leaves on a 1200 Hz tone (it beats at
// a fifth of the input's low rate) and reads a sync up to 10 Hz off; the tone's power is a
// plain sum over the input's outputs. `nearHz` when no peak stands out.
double toneHzNear(double from, double to, double nearHz) {
  constexpr int kRefinements = 3;
  const double step = 0.25 * platform::kCountsPerSecond / (to - from);
  double hz = nearHz;
  for (int i = 0; i < kRefinements; ++i) {
    const double below = std::log(heardTonePower(from, to, hz - step));
    const double at = std::log(heardTonePower(from, to, hz));
    const double above = std::log(heardTonePower(from, to, hz + step));
    const double curve = below - 2 * at + above;
    if (!(curve < 0)) return nearHz;
    hz += std::clamp(0.5 * (below - above) / curve, -1.0, 1.0) * step;
  }
  return hz;
}

void retune(FrequencyOffset& o, double hz) {
  hz = std::clamp(hz, -kMaxOffsetHz, kMaxOffsetHz);
  if (std::abs(hz - o.hz) < kSmallestStepHz) return;
  // A retuning not yet in effect is replaced; the one in effect holds until the new one.
  if (receiver().sampleEndTime >= o.from) o.previousHz = o.hz;
  o.hz = hz;
  // A quarter second on in the signal from the sample being decoded: past every sample the input
  // has read ahead.
  o.from = receiver().sampleEndTime + platform::kCountsPerSecond / 4.0;
  platform::retuneReceiveInput(hz, static_cast<uint64_t>(o.from));
}

}  // namespace

void noteSyncTone(double syncEnd, uint32_t syncCounts) {
  FrequencyOffset& o = receiver().offset;
  const double from = syncEnd - 0.8 * syncCounts, to = syncEnd - 0.2 * syncCounts;
  // A pulse heard partly before a retuning and partly after it measures neither.
  if (from < o.from && o.from < to) return;
  const double mean = heardHz(from, to);
  if (mean <= 0) return;
  const double f = toneHzNear(from, to, mean);
  o.recent[static_cast<std::size_t>(o.next)] = tuningAt(o, from) + f - kSyncHz;
  o.next = (o.next + 1) % static_cast<int>(o.recent.size());
  o.count = std::min(o.count + 1, static_cast<int>(o.recent.size()));
  if (o.count < kSyncsToTrust) return;
  std::array<double, 9> sorted = o.recent;
  std::nth_element(sorted.begin(), sorted.begin() + o.count / 2, sorted.begin() + o.count);
  retune(o, sorted[static_cast<std::size_t>(o.count / 2)]);
}

void noteHeaderOffset(double end, double hz) {
  FrequencyOffset& o = receiver().offset;
  retune(o, tuningAt(o, end - 910 * platform::kCountsPerSecond / 1000.0) + hz);
  o.count = o.next = 0;
}

}  // namespace quelm
