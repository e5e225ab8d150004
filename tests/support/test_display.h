// A switched-on station screen for tests: the emulated card offers only the given mode at the
// given depth, and the mode is detected and set as start-up does. Extended memory is reset too,
// with the received-pictures stack and the icon transfer that live in it and beside it, and
// the gallery's cursor.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace quelm::testing {

struct ScreenFormat {
  const char* name;  // for test names and file names
  uint16_t mode;
  int bitsPerPixel;
};

inline void PrintTo(const ScreenFormat& format, std::ostream* out) { *out << format.name; }

// The four pixel formats a station screen can have.
inline constexpr ScreenFormat kScreenFormats[] = {
    {"rgb555", 0x110, 15}, {"rgb565", 0x111, 16}, {"bgr24", 0x112, 24}, {"bgrx32", 0x112, 32}};

// Resets the toolkit, the card and the platform settings; true when the mode is on.
bool openTestDisplay(uint16_t mode, int bitsPerPixel);
bool openTestDisplay(const ScreenFormat& format);

// Extended memory of `kb` KB, detected (0: none).
void openTestXms(int kb);

}  // namespace quelm::testing
