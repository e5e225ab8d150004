// Window copies, screen snapshots and zoom.
#pragma once

namespace quelm {

inline constexpr int kTxWindow = 0;
inline constexpr int kRxWindow = 1;

// F6 (RX to TX) and F7 (TX to RX).
void copyWindow(int from, int to);
// Alt-F6 (to TX) and Alt-F7 (to RX): the whole screen at half size.
void snapshotScreen(int to);
// F8 (RX) and Shift-F8 (TX): the window doubled over the whole screen until a key.
void zoomWindow(int which);

}  // namespace quelm
