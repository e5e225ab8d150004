// The program frame's own working values: what the station is doing, the Ctrl-Break flag and
// the header text of the command line.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr uint8_t kStateTransmitting = 1;
inline constexpr uint8_t kStateReceiving = 2;
inline constexpr uint8_t kStateIdle = 3;

struct StationState {
  uint8_t stationState = kStateIdle;
  uint16_t breakPressed = 0;
  std::array<char, 33> headerText{};  // printed in the transmit header label
  bool exitStarted = false;           // the exit path has begun its steps
};

StationState& station();
void resetStationState();

}  // namespace quelm
