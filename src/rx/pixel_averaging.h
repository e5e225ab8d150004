// The frequency-measuring input's pixels in noise: a picture scan's sample is measured over a
// wider stretch centred on its own interval as the SNR falls. The FM discriminator's noise rises
// with frequency, so this low-pass after detection takes out most of it for a few pixels' detail.
// Syncs, porches, separators and the VIS header keep their own intervals.
#pragma once

#include <cstdint>

namespace quelm {

struct Receiver;

// The timer counts the present sample's measurement reaches beyond its interval at either end;
// the interval ended `endAgo` counts before the present count.
uint32_t pixelAveragingCounts(const Receiver& r, uint32_t endAgo);
// True when no sample is widened whenever it ended, every SNR held being clean: the same for all
// the samples one interrupt measures, as the SNRs held change only as more audio is processed.
bool pixelAveragingOff();

}  // namespace quelm
