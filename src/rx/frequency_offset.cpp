#include "rx/frequency_offset.h"

#include <algorithm>

#include "platform/virtual_counter.h"
#include "rx/measured_tone.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

constexpr double kSyncHz = 1200;
constexpr double kMaxOffsetHz = 250;
constexpr int kSyncsToTrust = 3;  // syncs before they outweigh a header
constexpr double kHalfPeriodHz = platform::kCountsPerSecond / 2.0;

}  // namespace

void resetFrequencyOffset() { receiver().offset = FrequencyOffset{}; }

void noteSyncTone(double syncEnd, uint32_t syncCounts) {
  FrequencyOffset& o = receiver().offset;
  const double f = heardHz(syncEnd - 0.8 * syncCounts, syncEnd - 0.2 * syncCounts);
  if (f <= 0) return;
  o.recent[static_cast<std::size_t>(o.next)] = std::clamp(f - kSyncHz, -kMaxOffsetHz, kMaxOffsetHz);
  o.next = (o.next + 1) % static_cast<int>(o.recent.size());
  o.count = std::min(o.count + 1, static_cast<int>(o.recent.size()));
  if (o.count < kSyncsToTrust) return;
  std::array<double, 9> sorted = o.recent;
  const auto end = sorted.begin() + o.count;
  std::nth_element(sorted.begin(), sorted.begin() + o.count / 2, end);
  o.hz = sorted[static_cast<std::size_t>(o.count / 2)];
}

void noteHeaderOffset(double hz) {
  FrequencyOffset& o = receiver().offset;
  o.hz = std::clamp(hz, -kMaxOffsetHz, kMaxOffsetHz);
  o.count = o.next = 0;
}

double offsetCorrected(double halfPeriod) {
  const double hz = receiver().offset.hz;
  if (hz == 0 || halfPeriod <= 0) return halfPeriod;
  const double f = kHalfPeriodHz / halfPeriod - hz;
  return f > 0 ? kHalfPeriodHz / f : halfPeriod;
}

}  // namespace quelm
