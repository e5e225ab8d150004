// The slot emitter: turns slot requests (a tone divisor for `slotLength` timer counts) into
// reloads of timer channel 2 at its half-period edges, timed by channel 0.
//
// Request k returns as soon as the time has passed its boundary B(k); B(k + 1) = B(k) + L(k).
// The tone heard between B(k) and B(k + 1) is the one requested two requests earlier, and a half
// period that straddles a boundary gets a blended divisor. A request that comes after its
// boundary has passed returns at once, without waiting and without writing the timer.
#pragma once

#include <cstdint>

namespace quelm {

// Reads channel 0 into the running time; a count not below the last one is a wrap.
void readTime();
// Queues one slot of `slotLength` carrying `divisor`; returns when the emitter is ready for the
// next request.
void emitSlot(uint16_t divisor);

}  // namespace quelm
