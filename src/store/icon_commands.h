// The icon commands of the gallery, run on the slot under its cursor. A command's code is its
// cell in the selection window: row x 256 + column.
#pragma once

namespace quelm {

inline constexpr int kIconToTx = 0;          // the whole icon into the TX window
inline constexpr int kIconToRx = 1;          // into the RX window
inline constexpr int kHalfIconToTx = 256;    // at half size, placed with the shift window
inline constexpr int kHalfIconToRx = 257;
inline constexpr int kTxToIcon = 512;        // the TX window stored as the icon
inline constexpr int kRxToIcon = 513;
inline constexpr int kLoadIcon = 768;        // a picture file loaded into the icon
inline constexpr int kSaveIcon = 769;        // the icon saved as a picture file
inline constexpr int kDeleteIcon = 1024;     // deleted at once
inline constexpr int kSelectionExit = 1025;  // the "ESC: exit" cell: nothing
inline constexpr int kAskDeleteIcon = 1026;  // " Delete icon ? " first

// Copies into the RX window are refused while a picture is being received. Any other code
// does nothing.
void RunIconCommand(int code);

}  // namespace quelm
