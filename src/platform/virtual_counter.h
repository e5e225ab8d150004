// The PC's interval timer as virtual time: a count that only moves forward, in timer counts
// (nominally 2,386,360 a second). Whoever produces the events (the receive poll, and the
// transmitter while it waits for its next edge) moves it on.
#pragma once

#include <cstdint>

namespace quelm::platform {

inline constexpr uint32_t kCountsPerSecond = 2386360;
// Timer channel 0 runs through its 65,536 values twice between two timer ticks.
inline constexpr uint64_t kCountsPerTick = 131072;

struct VirtualCounter {
  uint64_t now = 0;  // counts since the machine started
};

VirtualCounter& virtualCounter();
void resetVirtualCounter();

// What channel 0 reads at a count: 65,535 minus the count modulo 65,536.
inline uint16_t channel0At(uint64_t count) { return static_cast<uint16_t>(0xFFFF - (count & 0xFFFF)); }

// The count of the first timer tick after `count`.
inline uint64_t nextTickAfter(uint64_t count) { return (count / kCountsPerTick + 1) * kCountsPerTick; }

}  // namespace quelm::platform
