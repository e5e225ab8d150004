#include "rx/frequency_offset.h"

#include <algorithm>
#include <cmath>

#include "core/station_config.h"
#include "modes/further_modes.h"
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

// The frequency (Hz, as heard) of the tone held between two times: where its power peaks, found
// from the mean frequency measured there by parabolas through the log powers a quarter of the
// peak's half width either side; 0 when there was no signal. At the shortest pixel times (PD 120's
// 0.19 ms) the input's frequency steps read a steady tone some hertz off, by an amount that
// follows the tone's phase (the mixing image, which their short sums let through, passing the
// median): the mean over a PD 120 sync read a clean sender from -15 to +15 Hz off. The power, a
// sum over the whole stretch, does not see the image.
double toneHz(double from, double to) {
  double f = heardHz(from, to);
  if (f <= 0) return 0;
  const double step = 0.25 * platform::kCountsPerSecond / (to - from);
  for (int i = 0; i < 3; ++i) {
    const double below = heardTonePower(from, to, f - step), at = heardTonePower(from, to, f),
                 above = heardTonePower(from, to, f + step);
    if (below <= 0 || at <= 0 || above <= 0) break;
    const double a = std::log(below), b = std::log(at), c = std::log(above), curve = a - 2 * b + c;
    if (curve >= 0) break;
    f += step * std::clamp(0.5 * (a - c) / curve, -1.0, 1.0);
  }
  return f;
}

}  // namespace

void noteSyncTone(double syncEnd, uint32_t syncCounts) {
  FrequencyOffset& o = receiver().offset;
  // The PD modes' syncs are measured by the tone's power. The station's own modes keep the mean
  // frequency: the Robot modes' automatic levels were set on what it reads.
  const double from = syncEnd - 0.8 * syncCounts, to = syncEnd - 0.2 * syncCounts;
  const double f = isFurtherMode(workingConfig().currentMode) ? toneHz(from, to) : heardHz(from, to);
  if (f <= 0) return;
  o.recent[static_cast<std::size_t>(o.next)] = tuningAt(o, syncEnd - syncCounts) + f - kSyncHz;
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
