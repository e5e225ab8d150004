#include "rx/measured_offset.h"

namespace quelm {

double receiverFrequencyOffsetHz() { return 0; }

}  // namespace quelm
