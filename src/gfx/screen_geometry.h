// The 640 x 480 screen and the two picture windows on it: TX (the picture to transmit) on the
// left, RX (the picture being received) on the right, with the receive marker between them.
#pragma once

namespace quelm {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

inline constexpr int kTxWindowX = 0;
inline constexpr int kRxWindowX = 321;
inline constexpr int kWindowTop = 182;     // screen row of picture row 0
inline constexpr int kWindowBottom = 437;  // screen row of picture row 255
inline constexpr int kWindowWidth = 319;   // columns shown of a picture row
inline constexpr int kWindowHeight = 256;

inline constexpr int kMarkerLeft = 319;  // the receive progress marker, 2 columns wide
inline constexpr int kMarkerRight = 320;
inline constexpr int kMarkerTop = 181;
inline constexpr int kMarkerBottom = 438;

// Screen column of picture column c in a window, screen row of picture row r.
constexpr int windowColumn(int windowX, int c) { return windowX + c; }
constexpr int pictureScreenRow(int r) { return kWindowTop + r; }

}  // namespace quelm
