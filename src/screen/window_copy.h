// Window copies, screen snapshots and zoom.
#pragma once

#include "core/xms.h"

namespace quelm {

inline constexpr int kTxWindow = 0;
inline constexpr int kRxWindow = 1;

// The windows as saveWindowToXms names them: TX with screen columns 0-319, RX with 320-639
// (each with the divider column next to it).
inline constexpr int kTxWindowBlock = 10;
inline constexpr int kRxWindowBlock = 11;

// F6 (RX to TX) and F7 (TX to RX).
void copyWindow(int from, int to);
// Alt-F6 (to TX) and Alt-F7 (to RX): the whole screen at half size.
void snapshotScreen(int to);
// F8 (RX) and Shift-F8 (TX): the window doubled over the whole screen until a key.
void zoomWindow(int which);

// The 256 rows of a window (kTxWindowBlock or kRxWindowBlock) in a new 350-KB block, or -1
// when no block could be had.
XmsHandle saveWindowToXms(int which);
// Puts a saved window back and frees its block; with -1 the window's place is painted grey.
void restoreWindowFromXms(XmsHandle handle, int which);

}  // namespace quelm
