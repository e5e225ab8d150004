/*
 * Keeps one handed-over picture until the next transmission asks for it, and otherwise builds the
 * picture from the TX window pixel by pixel and scales it.
 */
#include "tx/full_picture.h"

#include "modes/further_modes.h"
#include "pixels/area_average.h"
#include "tx/schedule_steps.h"

namespace quelm {

namespace {

struct HandedOver {
  std::vector<uint8_t> rgb;
  int width = 0;
  int height = 0;
};

HandedOver handedOver;

}  // namespace

void setFullTransmitPicture(std::vector<uint8_t> rgb, int width, int height) { handedOver = {std::move(rgb), width, height}; }

std::vector<uint8_t> takeFullTransmitPicture(int mode) {
  const int w = modePictureWidth(mode), h = modePictureHeight(mode);
  HandedOver given = std::move(handedOver);
  // Emptied before the size test, so a picture is used up even when it doesn't fit the mode.
  handedOver = {};
  // Both the stated size and the byte count must match; a picture that fails is dropped and the TX
  // window is sent.
  if (given.width == w && given.height == h && given.rgb.size() == static_cast<std::size_t>(w * h * 3)) return given.rgb;
  constexpr int kRows = 256;
  std::vector<uint8_t> window(static_cast<std::size_t>(kTxColumns * kRows * 3));
  for (uint16_t y = 0; y < kRows; ++y)
    for (uint16_t x = 0; x < kTxColumns; ++x) {
      const TxPixel p = txPixel(x, y);
      uint8_t* out = &window[static_cast<std::size_t>((y * kTxColumns + x) * 3)];
      out[0] = p.r, out[1] = p.g, out[2] = p.b;
    }
  std::vector<uint8_t> scaled(static_cast<std::size_t>(w * h * 3));
  if (!areaAverage(window.data(), kTxColumns, kRows, kTxColumns * 3, scaled.data(), w, h, w * 3)) return {};
  return scaled;
}

}  // namespace quelm
