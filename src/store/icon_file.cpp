/*
 * Names the slot files, writes and checks the header that ties an icon to the screen format, and
 * greys out a slot.
 */
#include "store/icon_file.h"

#include <cstdio>

#include "gfx/display_info.h"
#include "gfx/draw.h"

namespace quelm {

std::string iconSlotName(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "ICON_%02d.IMG ", slot);
  return name;
}

std::string iconFilePath(int slot) {
  std::string name = iconSlotName(slot);
  // Relies on the single blank at the end of iconSlotName: slot 5 gives "ICON_05.IMG".
  name.pop_back();
  return name;
}

std::array<uint8_t, kIconHeaderBytes> iconHeader() {
  const DisplayInfo& d = displayInfo();
  // Low byte first: mode 0x111 with 2 bytes per pixel gives the bytes 11 01 02 00 in hex.
  return {static_cast<uint8_t>(d.vesaMode), static_cast<uint8_t>(d.vesaMode >> 8), d.bytesPerPixel, 0};
}

bool iconHeaderMatches(const uint8_t* header) {
  const DisplayInfo& d = displayInfo();
  const unsigned mode = header[0] | (header[1] << 8);
  const unsigned bytes = header[2] | (header[3] << 8);
  return mode == d.vesaMode && bytes == d.bytesPerPixel;
}

void BlankIconSlot(int column, int row) {
  const int x = slotX(column), y = slotY(row);
  FillRect(x, y, x + kIconThumbWidth - 1, y + kIconThumbHeight - 1, 90, 90, 90);
}

}  // namespace quelm
