/*
 * Checks the choice and switching of the video mode against an emulated card. A test describes the
 * card in the platform settings, lets DetectVesa choose a mode and fill the shared display info,
 * and then, where needed, calls SetVesaMode, which opens the surface that pixels are written to.
 * Detection comes first and opens nothing, so pixel calls before SetVesaMode or after
 * RestoreVideoMode have no effect. Results below 0x100 are status codes, not modes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/display_info.h"
#include "gfx/gfx_state.h"
#include "gfx/pixel_access.h"
#include "gfx/vesa_setup.h"
#include "platform/display_surface.h"
#include "platform/settings.h"

namespace quelm {
namespace {

// What the emulated card offers, and what the mode choice must make of it.
struct Card {
  const char* what;
  std::vector<uint16_t> modes;
  // 0 leaves the choice to DetectVesa. With any other value a better mode on the card is not taken
  // instead.
  uint16_t requested = 0;
  int bits110 = 15, bits111 = 16, bits112 = 32;
  // Window attributes are the VBE bits: 1 for present, 2 for readable, 4 for writable. So 7 does
  // everything, 5 can be written but not read, and 3 can be read but not written.
  int windowA = 7, windowB = 0, segmentA = 0xA000, segmentB = 0xA000;
  const char* signature = "VESA";
  // 0 means no usable VESA BIOS or no hi-colour mode, 1 a mode whose depth or windows do not fit,
  // and 2 a requested mode that the card does not list.
  uint16_t result = 0;
  uint8_t bytesPerPixel = 0;
  // 255 stands for no window.
  uint16_t writeWindow = 255, readWindow = 255;
};

uint16_t detect(const Card& c) {
  platform::PlatformSettings& s = platform::platformSettings();
  // Starts again from the default settings, so nothing is left over from the card before.
  s = platform::PlatformSettings{};
  s.vbeSignature = c.signature;
  s.vbeModes = c.modes;
  s.vbeBits110 = c.bits110;
  s.vbeBits111 = c.bits111;
  s.vbeBits112 = c.bits112;
  s.vbeWindowA = c.windowA;
  s.vbeWindowB = c.windowB;
  s.vbeSegmentA = c.segmentA;
  s.vbeSegmentB = c.segmentB;
  resetGfx();
  // Set after resetGfx, so that the reset cannot undo the request.
  displayInfo().requestedVesaMode = c.requested;
  return DetectVesa();
}

TEST(DetectVesa, ChoosesTheModeAndChecksDepthAndWindows) {
  // Separate windows for writing and reading are accepted just when both lie in the same segment:
  // 5 and 3 at 0xA000 give write window 0 and read window 1, but moving one of them to 0xB000
  // gives 1. The two cases without a readable window differ: with writable A the mode is refused,
  // with writable B it is taken and the read window stays 255.
  const Card cards[] = {
      {.what = "24-bit wins whatever the order", .modes = {0x110, 0x111, 0x112}, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 0, .readWindow = 0},
      {.what = "24-bit wins at the end", .modes = {0x111, 0x110, 0x112}, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 0, .readWindow = 0},
      {.what = "24-bit wins at the start", .modes = {0x112, 0x110, 0x111}, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 0, .readWindow = 0},
      {.what = "16-bit beats 15-bit", .modes = {0x111, 0x110}, .result = 0x111, .bytesPerPixel = 2, .writeWindow = 0, .readWindow = 0},
      {.what = "15-bit alone", .modes = {0x101, 0x110}, .result = 0x110, .bytesPerPixel = 2, .writeWindow = 0, .readWindow = 0},
      {.what = "no hi-colour mode", .modes = {0x101, 0x103}, .result = 0},
      {.what = "empty list", .modes = {}, .result = 0},
      {.what = "no VESA BIOS", .modes = {0x112}, .signature = "", .result = 0},
      {.what = "wrong signature", .modes = {0x112}, .signature = "VBE2", .result = 0},
      {.what = "lower-case signature", .modes = {0x112}, .signature = "vesa", .result = 0x112, .bytesPerPixel = 4, .writeWindow = 0, .readWindow = 0},
      {.what = "requested mode missing", .modes = {0x110, 0x112}, .requested = 0x111, .result = 2},
      {.what = "requested 15-bit taken over 24-bit", .modes = {0x112, 0x110}, .requested = 0x110, .result = 0x110, .bytesPerPixel = 2, .writeWindow = 0, .readWindow = 0},
      {.what = "0x110 reporting 16 bits", .modes = {0x110}, .bits110 = 16, .result = 0x110, .bytesPerPixel = 2, .writeWindow = 0, .readWindow = 0},
      {.what = "0x111 reporting 15 bits", .modes = {0x111}, .bits111 = 15, .result = 1},
      {.what = "0x112 at 24 bits", .modes = {0x112}, .bits112 = 24, .result = 0x112, .bytesPerPixel = 3, .writeWindow = 0, .readWindow = 0},
      {.what = "0x112 at 16 bits", .modes = {0x112}, .bits112 = 16, .result = 1},
      {.what = "write A, read B, same segment", .modes = {0x112}, .windowA = 5, .windowB = 3, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 0, .readWindow = 1},
      {.what = "write A, read B, other segment", .modes = {0x112}, .windowA = 5, .windowB = 3, .segmentB = 0xB000, .result = 1},
      {.what = "write A, nothing readable", .modes = {0x112}, .windowA = 5, .windowB = 0, .result = 1},
      {.what = "B does both", .modes = {0x112}, .windowA = 0, .windowB = 7, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 1, .readWindow = 1},
      {.what = "write B, read A, same segment", .modes = {0x112}, .windowA = 3, .windowB = 5, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 1, .readWindow = 0},
      {.what = "write B, read A, other segment", .modes = {0x112}, .windowA = 3, .windowB = 5, .segmentA = 0xB000, .result = 1},
      {.what = "write B, no read window", .modes = {0x112}, .windowA = 0, .windowB = 5, .result = 0x112, .bytesPerPixel = 4, .writeWindow = 1, .readWindow = 255},
      {.what = "nothing writable", .modes = {0x112}, .windowA = 3, .windowB = 3, .result = 1},
      {.what = "bad depth and bad windows", .modes = {0x111}, .bits111 = 24, .windowA = 0, .result = 1},
  };
  for (const Card& c : cards) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detect(c), c.result);
    // The status codes are stored in the display info as well, so later code can look there for
    // the outcome.
    EXPECT_EQ(displayInfo().vesaMode, c.result);
    // Without a mode the remaining fields are not part of what is promised here.
    if (c.result < 0x100) continue;
    EXPECT_EQ(displayInfo().bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(displayInfo().writeWindow, c.writeWindow);
    EXPECT_EQ(displayInfo().readWindow, c.readWindow);
    EXPECT_EQ(displayInfo().bytesPerScanLine, 640 * c.bytesPerPixel);
    EXPECT_EQ(displayInfo().xResolution, 640);
    EXPECT_EQ(displayInfo().yResolution, 480);
    EXPECT_EQ(displayInfo().granularity, 65536u);
    EXPECT_EQ(displayInfo().windowSize, 65536u);
    // The base is a real-mode far address with the segment in the upper half and offset 0: 0xA000
    // becomes 0xA0000000. It belongs to the write window, even where reading goes through the
    // other one.
    EXPECT_EQ(displayInfo().windowBase, uint32_t(c.writeWindow == 0 ? c.segmentA : c.segmentB) << 16);
  }
}

TEST(SetVesaMode, SwitchesOnSavesAndRestoresTheFormerMode) {
  ASSERT_EQ(detect({.what = "", .modes = {0x111}}), 0x111);
  // Detection has filled in the mode's size and depth, but there is no surface yet.
  PutPixel(5, 5, 255, 255, 255);  // before the mode is set: nothing happens
  EXPECT_EQ(GetPixel(5, 5), 0u);

  ASSERT_EQ(SetVesaMode(0x111), 0);
  // The mode in force before the switch, which RestoreVideoMode needs later.
  EXPECT_EQ(displayInfo().savedMode, 3);
  EXPECT_EQ(platform::displaySurface().pixels.size(), 640u * 480 * 2);
  PutPixel(5, 5, 255, 255, 255);
  EXPECT_EQ(GetPixel(5, 5), 0x00F8FCF8u);

  RestoreVideoMode();
  EXPECT_TRUE(platform::displaySurface().pixels.empty());
  EXPECT_EQ(GetPixel(5, 5), 0u);
  PutPixel(5, 5, 1, 2, 3);  // after the restore: nothing happens either
}

TEST(SetVesaMode, ReportsAModeTheCardCannotSetAndACardWithoutBios) {
  ASSERT_EQ(detect({.what = "", .modes = {0x111}}), 0x111);
  // The card lists 0x111 alone. A mode it cannot set gives 2, and the surface stays closed, so the
  // read below returns 0.
  EXPECT_EQ(SetVesaMode(0x112), 2);
  EXPECT_EQ(GetPixel(0, 0), 0u);

  // The result is not looked at; the call just sets up a card without a VESA signature, for which
  // SetVesaMode gives 1.
  detect({.what = "", .modes = {0x111}, .signature = ""});
  EXPECT_EQ(SetVesaMode(0x111), 1);
}

}  // namespace
}  // namespace quelm
