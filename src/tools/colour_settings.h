// The colour settings of the image tools: the digits "0" to "9" stand for eight-bit levels, and a
// setting steps through "+", "0" ... "9", "-" ("+" a rising and "-" a falling gradient).
#pragma once

#include <cstdint>

#include "gfx/draw.h"

namespace quelm {

// The pure red, green and blue that mark the selected component of a colour.
inline constexpr Rgb kComponentColours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// 0, 28, 57, 85, 114, 142, 170, 199, 227, 255 for the digits "0" to "9".
uint8_t digitLevel(char digit);

// Where a gradient setting starts: "+" at 0, "-" at 255, a digit at its level.
uint8_t settingStartLevel(char code);

// The level of a setting after `steps` steps of `stepSize` down a gradient: "+" rises and "-"
// falls (eight bits, wrapping), a digit stays.
uint8_t gradientLevel(char code, int steps, int stepSize);

// One step up ("+" to "0", "9" to "-", "-" stays) or down ("-" to "9", "0" to "+", "+" stays);
// any other code below "9" goes up by one character, any other above "0" down by one.
char raisedSetting(char code);
char loweredSetting(char code);

}  // namespace quelm
