// How far the signal is off its tones (on_air = standard: a mistuned radio moves every tone by
// the same amount), measured on tones the sender holds steady: the sync pulses (1200 Hz) of the
// sync track, and the leader (1900 Hz) and 1200 Hz bits of a VIS header. The frequency input is
// retuned by the offset, so that its filter stays centred on the signal and every measurement
// after it is of the tones as sent.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

struct FrequencyOffset {
  double hz = 0;            // the offset the input is (or is about to be) retuned by
  double previousHz = 0;    // the one before, which holds until `from`
  double from = 0;          // counts
  std::array<double, 9> recent{};  // the last syncs' offsets; the median is taken
  int count = 0;
  int next = 0;
};

// A sync pulse of `syncCounts` ended at `syncEnd` (counts): its middle part is measured.
void noteSyncTone(double syncEnd, uint32_t syncCounts);
// A VIS header that ended at `end` (counts) measured `hz` off the tuning it was heard with:
// taken as it is until the syncs have their say.
void noteHeaderOffset(double end, double hz);

}  // namespace quelm
