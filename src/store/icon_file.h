// The icon slots and the layout of an icon file: a 4-byte header (VESA mode and bytes per
// pixel of the screen format), the 51 x 41 thumbnail and the 319 x 256 picture, both in the
// screen format of that mode, little-endian, top row first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quelm {

inline constexpr int kIconSlots = 14;
inline constexpr int kSlotColumns = 7;
inline constexpr int kStackSlot = 13;  // the received-pictures stack, "RX-STACK"

inline constexpr int kIconHeaderBytes = 4;
inline constexpr int kIconThumbWidth = 51;
inline constexpr int kIconThumbHeight = 41;
inline constexpr int kIconPictureWidth = 319;
inline constexpr int kIconPictureRows = 256;
inline constexpr uint32_t kIconThumbnailOffset = kIconHeaderBytes;

constexpr int slotNumber(int column, int row) { return column + kSlotColumns * row; }
// Top-left corner of a slot's thumbnail on the screen.
constexpr int slotX(int column) { return column * 59 + 10; }
constexpr int slotY(int row) { return row * 46 + 58; }

constexpr uint32_t iconPictureOffset(int bytesPerPixel) {
  return kIconThumbnailOffset + uint32_t(kIconThumbWidth) * kIconThumbHeight * bytesPerPixel;
}
constexpr uint32_t iconFileBytes(int bytesPerPixel) {
  return iconPictureOffset(bytesPerPixel) + uint32_t(kIconPictureWidth) * kIconPictureRows * bytesPerPixel;
}

// "ICON_00.IMG " to "ICON_13.IMG ": the 12-character name shown for a slot.
std::string iconSlotName(int slot);
// The slot's file in the current folder (the shown name without its blank).
std::string iconFilePath(int slot);
inline constexpr const char* kIconTempFile = "ICON_TMP.IMG";

// The header of an icon written in the screen format in use.
std::array<uint8_t, kIconHeaderBytes> iconHeader();
// True when both header words name the screen format in use.
bool iconHeaderMatches(const uint8_t* header);

// Fills a slot's thumbnail area with the grey of an empty slot.
void BlankIconSlot(int column, int row);

}  // namespace quelm
