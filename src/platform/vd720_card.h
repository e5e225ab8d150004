// The VD-720 video digitiser card at I/O base 0x300: data port 0x300 (the stored frame, byte
// by byte), control port 0x304 (write) and status port 0x304 (read: bit 0 the field, bit 1 the
// line sync). With no camera configured nothing drives the card: the status never changes (no
// syncs) and every port reads 0xFF, as an empty slot on the bus does.
//
// With a camera the card runs a PAL-like video timing that moves on with every status read:
// 312 lines a field, 8 reads a line, the sync in the first 2 reads of each line, fields
// alternating odd and even. While the control byte has bit 3 set and bit 4 clear, every line
// that ends is stored; active picture lines are the field's lines 22 to 309 (288 rows), the
// others are black. Bit 0 set in the control byte starts reading the stored lines from the
// beginning. A store that begins more than a line after the last one ended starts a new frame
// from the camera.
//
// Stored bytes, by the format bits of the control byte (0x04 and 0x02):
// - format 1 (0x04): 360 pixels a line, luminance then colour byte, the colour bytes of a pixel
//   pair being C1 (the even pixel) and C3 (the odd one);
// - format 0: 720 pixels a line, Y0, Y1 and one colour byte per pair, C1 and C3 by turns;
// - format 2 (0x06): 180 pixels a line, Y, C1, C3 per pixel.
// Y = (R + 2G + B) / 4, C1 = 127 - (R - Y) and C3 = 127 - (B - Y), each clamped to 0-255.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera_source.h"

namespace quelm::platform {

inline constexpr uint16_t kVd720Data = 0x300;
inline constexpr uint16_t kVd720Control = 0x304;

inline constexpr int kVideoReadsPerLine = 8;
inline constexpr int kVideoSyncReads = 2;
inline constexpr int kVideoLinesPerField = 312;
inline constexpr int kVideoFirstActiveLine = 22;
inline constexpr int kVideoActiveLines = 288;

struct Vd720Card {
  bool cameraTried = false;  // the camera of the settings was opened (or failed) already
  std::unique_ptr<CameraSource> camera;
  CameraFrame frame;
  uint8_t control = 0x10;
  uint64_t statusReads = 0;   // also the card's position in its video timing
  bool storing = false;
  uint64_t storeEndLine = 0;  // the line at which the last store ended
  std::vector<uint8_t> stored;
  std::size_t readPosition = 0;
};

Vd720Card& vd720Card();
// Closes the camera and forgets the frame; the settings' camera is opened on the next access.
void resetVd720Card();

uint8_t vd720In(uint16_t port);
// Two data bytes, the first as the low byte.
uint16_t vd720InWord(uint16_t port);
void vd720Out(uint16_t port, uint8_t value);

}  // namespace quelm::platform
