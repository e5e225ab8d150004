/*
 * Turns one-character colour settings into levels and steps them along their scale, without
 * keeping any state.
 */
#include "tools/colour_settings.h"

#include <array>

namespace quelm {

namespace {

constexpr std::array<uint8_t, 10> kDigitLevels = {0, 28, 57, 85, 114, 142, 170, 199, 227, 255};

}  // namespace

uint8_t digitLevel(char digit) {
  const int n = digit - '0';
  // Any other character gives 0, so the index never leaves the table.
  return n >= 0 && n <= 9 ? kDigitLevels[static_cast<std::size_t>(n)] : 0;
}

uint8_t settingStartLevel(char code) {
  if (code == '+') return 0;
  if (code == '-') return 255;
  return digitLevel(code);
}

uint8_t gradientLevel(char code, int steps, int stepSize) {
  const int start = settingStartLevel(code);
  // The cast keeps the low eight bits: ten steps of 28 give 280, which becomes 24.
  if (code == '+') return static_cast<uint8_t>(start + steps * stepSize);
  if (code == '-') return static_cast<uint8_t>(start - steps * stepSize);
  return static_cast<uint8_t>(start);
}

char raisedSetting(char code) {
  switch (code) {
    case '+': return '0';
    // Handled apart from the default, because the character after 9 is a colon and not the minus
    // sign.
    case '9': return '-';
    case '-': return '-';
    default: return code < '9' ? static_cast<char>(code + 1) : code;
  }
}

char loweredSetting(char code) {
  switch (code) {
    case '-': return '9';
    case '0': return '+';
    case '+': return '+';
    default: return code > '0' ? static_cast<char>(code - 1) : code;
  }
}

}  // namespace quelm
