// The steps every line structure of the tone schedule is built from: reading TX-window pixels,
// pixel slots, the stretch rule, and the sync and separator states.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "modes/mode_descriptor.h"
#include "tx/transmitter_state.h"

namespace quelm {

inline constexpr uint16_t kTxColumns = 319;  // columns 0 to 318 of the TX window are sent
inline constexpr uint16_t kLastColumn = 318;

struct TxPixel {
  uint8_t r, g, b;
};

// The pixel of column x in the TX row being sent, or in TX row `row`.
TxPixel txPixel(uint16_t x);
TxPixel txPixel(uint16_t x, uint16_t row);
// Y = (3 R + 6 G + B) / 10, truncated.
uint8_t luminance(const TxPixel& p);

// Stores a pixel at column x of three working rows; column 318 fills column 319 as well, so
// that an average taking column 319 as the partner of column 318 uses column 318 twice.
void keepPixel(TxRow& red, TxRow& green, TxRow& blue, uint16_t x, const TxPixel& p);
void keepValue(TxRow& row, uint16_t x, uint8_t value);

// One slot of the present slotLength with the tone of brightness `value`.
void pixelSlot(uint8_t value);

// A scan starts with slots of pixelTime.
void beginScan(const ModeDescriptor& mode);
// After a line's sync state: moves txRow on by lineStep. Past the last row the picture is done
// (the last row marked is restored unless the operator stopped it) and false is returned;
// otherwise the row's first scan begins and true is returned.
bool beginNextRow(const ModeDescriptor& mode);
// The stretch column of a scan: stretchColumn, doubled when xStep is 2.
uint16_t stretchColumnOf(const ModeDescriptor& mode);
// Raises slotLength by one count for the rest of the scan when the column counter is at the
// stretch column.
void stretchAt(uint16_t stretchColumn);

// A tone change of a sync or separator state: after slot `after` the tone becomes `tone`.
struct ToneChange {
  uint16_t after;
  uint16_t tone;
};

// A sync state: slots of syncSlotTime, counted by the column counter from its present value,
// starting with `tone` and changing as listed, until the counter reaches `slots`. At the third
// slot the keyboard is polled instead of the other tests; when the operator asks to stop, the
// picture is abandoned (see abandonPicture) and the state ends there, or runs to its end when
// `completeOnStop`. Returns true when the operator asked to stop.
bool syncState(const ModeDescriptor& mode, uint16_t slots, uint16_t tone, std::initializer_list<ToneChange> changes,
               uint16_t markedRow, bool completeOnStop = false);
// A Robot separator state: like a sync state but without the keyboard poll.
void separatorState(const ModeDescriptor& mode, uint16_t slots, uint16_t tone, ToneChange change);

// Repairs the row carrying the progress marker, once a row of this picture has been scanned, and
// marks the picture aborted.
void abandonPicture(uint16_t markedRow);

// The line loops of the scan types.
void sendMartin(const ModeDescriptor& mode);
void sendScottie(const ModeDescriptor& mode);
void sendStandardScottie(int modeIndex);
void sendLuminance(const ModeDescriptor& mode);
void sendSc2(const ModeDescriptor& mode);
// SC-2 180 in the published line (with on_air standard).
void sendStandardSc2(int modeIndex);
void sendRobotColour(const ModeDescriptor& mode);
// Robot 36 and 72 colour in the published line (with on_air standard).
void sendStandardRobot(int modeIndex);
// Robot 12, 24 and 36 b/w in the published line (with on_air standard).
void sendStandardRobotMonochrome(int modeIndex);
void sendPd(int modeIndex);

}  // namespace quelm
