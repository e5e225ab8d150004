// How far the signal is off its tones (on_air = standard: a mistuned radio moves every tone by
// the same amount), measured on tones the sender holds steady: the sync pulses (1200 Hz) of the
// sync track, and the leader (1900 Hz) and start and stop bits (1200 Hz) of a VIS header. The
// receiver takes the offset off every measurement before it turns it into a level.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

struct FrequencyOffset {
  double hz = 0;                   // the offset taken off (positive: the signal lies high)
  std::array<double, 9> recent{};  // the last syncs' offsets; the median is taken
  int count = 0;
  int next = 0;
};

void resetFrequencyOffset();

// A sync pulse of `syncCounts` ended at `syncEnd` (counts): its middle part is measured.
void noteSyncTone(double syncEnd, uint32_t syncCounts);
// A VIS header measured `hz` off: taken as it is until the syncs have their say.
void noteHeaderOffset(double hz);

// A measured half period (counts) with the offset taken off.
double offsetCorrected(double halfPeriod);

}  // namespace quelm
