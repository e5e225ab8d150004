/*
 * Gives the stored offset only while followSignal is set, whatever offset.hz holds.
 */
#include "rx/measured_offset.h"

#include "rx/receiver_state.h"

namespace quelm {

double receiverFrequencyOffsetHz() {
  const Receiver& r = receiver();
  return r.followSignal ? r.offset.hz : 0;
}

}  // namespace quelm
