// The transmitter's state: the slot emitter, the tone schedule's working rows and per-picture
// values, and the transmission control.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr uint16_t kAbortedRow = 260;  // txRow from here on: the operator stopped the picture

// Hears every slot request as it is made (tests follow the schedule with it).
using SlotObserver = void (*)(uint16_t divisor, uint16_t slotLength);

struct EmitterState {
  uint32_t timeNow = 0xFFFFFFFF;  // running time, counting down; low 16 bits: the last count read
  uint16_t lastCount = 0xFFFF;
  uint32_t slotBoundary = 0;  // the boundary the pending request waits for, counting down
  uint16_t slotLength = 0;
  std::array<uint16_t, 4> divisorQueue{795, 795, 795, 795};  // D0 (requested now) to D3
  uint16_t currentDivisor = 0;  // last written to channel 2; kept from one transmission to the next
  uint8_t lineControlShadow = 0;  // its break bit carries the tone on TxD; never reset
  bool txdOutput = false;
  bool audible = false;      // the tone reaches the radio (speaker or TxD)
  bool exactBlend = false;   // blended half periods from the exact root (on_air standard)
  uint16_t uartBase = 0x3F8;
  SlotObserver observer = nullptr;
};

// One TX-window row: columns 0 to 318 and column 319, the partner of column 318 in averages.
using TxRow = std::array<uint8_t, 320>;

struct TxRows {
  TxRow lineRed{}, lineGreen{}, lineBlue{};    // the row being sent (lineGreen: Y in Robot colour)
  TxRow shownRed{}, shownGreen{}, shownBlue{};  // what the TX window shows again for the row sent
};

struct ScheduleState {
  TxRows rows;
  int mode = 0;
  uint16_t xStep = 1;
  uint16_t lineStep = 1;
  uint16_t txRow = 0;
  uint16_t column = 0;
  bool rowScanned = false;  // a row of this picture has been scanned (and may carry the marker)
  bool standardLines = false;  // Scottie lines and Robot colour as today's stations send them (on_air standard)
  bool studioLevels = false;   // Robot colour in studio-range levels (robot_levels studio)
  // Standard lines give each tone its own length; the emitter takes a request's length for the
  // tone requested two requests before, so the lengths wait here for their turn.
  std::array<uint16_t, 2> pendingLengths{};
};

struct ControlState {
  bool singlePicture = true;  // clear: the picture is sent again and again
  char txKeyResult = 'x';
  bool headerLabel = true;  // false: the picture is sent without the label (quelm-tool encode --no-header)
};

struct Transmitter {
  EmitterState emitter;
  ScheduleState schedule;
  ControlState control;
};

Transmitter& transmitter();
// The state of a freshly started program.
void resetTransmitter();

}  // namespace quelm
