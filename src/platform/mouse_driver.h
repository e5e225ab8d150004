// The mouse driver as the station calls it (the PC's interrupt 33h functions 0, 3, 7, 8 and 15),
// answered from a pointer: the desktop pointer over the station's window while one is open,
// otherwise the pointer that a scripted run moves.
//
// The driver's virtual screen for the station's 640 x 480 mode is 2560 x 480: four horizontal
// units a pixel (as the DOS drivers counted two in 320-pixel modes) and one vertical unit a row.
// A caller that divides the horizontal position by four has its cursor right under the pointer.
#pragma once

#include <cstdint>

namespace quelm::platform {

inline constexpr uint16_t kMouseLeftButton = 1;
inline constexpr uint16_t kMouseRightButton = 2;
inline constexpr int kMouseUnitsPerPixel = 4;

// What function 3 returns: BX (button bits), CX (horizontal) and DX (vertical position).
struct MouseStatus {
  uint16_t buttons = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

// Function 0: the ranges go back to the whole virtual screen; true when a driver is present.
bool mouseReset();
// Function 15: mickeys per 8 units. The pointer here is absolute, so the ratio moves nothing.
void mouseSetMickeyRatio(int horizontal, int vertical);
// Functions 7 and 8: the positions reported are kept within [min, max] (given either way round).
void mouseSetHorizontalRange(int min, int max);
void mouseSetVerticalRange(int min, int max);
// Function 3.
MouseStatus mouseStatus();

// The pointer of scripted runs, in screen pixels, and its buttons.
void moveScriptedPointer(int x, int y);
void setScriptedButton(uint16_t button, bool down);

// The driver as after start: whole ranges, scripted pointer at (0, 0) with no button down.
void resetMouse();

}  // namespace quelm::platform
