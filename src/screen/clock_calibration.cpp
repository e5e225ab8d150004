/*
 * Runs the operator's clock calibration as a loop over keys: each key moves the red line, ends the
 * session or turns the line's two end columns into a timing correction. The line's ends and the
 * pixels it covers live in `calibration`, which drawing fills and erasing reads back, so every
 * draw has to be matched by an erase before the next one. calibrateClock erases the line and
 * closes the help window before it saves anything.
 */
#include "screen/clock_calibration.h"

#include "core/key_input.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "gfx/pixel_access.h"
#include "gfx/screen_geometry.h"
#include "gfx/widgets.h"
#include "modes/mode_table.h"
#include "platform/keyboard.h"
#include "screen/timing_correction.h"
#include "station/exit_path.h"

namespace quelm {

namespace {

ClockCalibration calibration;

const char kWarning[8][28] = {
    "          WARNING:         ", "The main calibration should", "  be done in Martin-M1 or",
    "   in Scottie-S1 mode !",     " Calibration in this mode",   "  affects only this mode!",
    " ESC: Exit without calibr.",  " Any other key: do calibr.",
};

const char kKeyHelp[6][25] = {
    "   Calibrate PC-clock   ", "<-/->     Shift red line", "Up/Down   Set parallel  ",
    "Esc       Exit no store ", "Ctrl-Ret  Exit & store",   "Ctrl-D    Set default ",
};

constexpr int kStartColumn = 50;
constexpr int kHomeColumn = 2;

// The main calibration is made in Martin M1 or Scottie S1 and corrects every picture mode.
bool mainCalibrationMode(int mode) { return mode == 0 || mode == 11; }

// Erasing comes first: drawing over a line still shown would record its red as the picture's
// colour, and the next erase would put that red back.
void redrawLine(uint16_t top, uint16_t bottom) {
  eraseCalibrationLine();
  calibration.lineTop = top;
  calibration.lineBottom = bottom;
  drawCalibrationLine(top, bottom);
}

// Left and Right shift the line, Up and Down tilt it about its top end, Home and End put it
// upright at the window's edges.
void moveLine(uint8_t scan) {
  namespace sc = platform::scan;
  const uint16_t top = calibration.lineTop, bottom = calibration.lineBottom;
  switch (scan) {
    case sc::kLeft:
      // Both ends need room, so a shift at the edge does nothing rather than change the slant; the
      // test also keeps the unsigned columns from wrapping below 0.
      if (top > 0 && bottom > 0) redrawLine(top - 1, bottom - 1);
      break;
    case sc::kRight:
      if (top < kLastLineColumn && bottom < kLastLineColumn) redrawLine(top + 1, bottom + 1);
      break;
    case sc::kUp:
      if (bottom < kLastLineColumn) redrawLine(top, bottom + 1);
      break;
    case sc::kDown:
      if (bottom > 0) redrawLine(top, bottom - 1);
      break;
    case sc::kHome: redrawLine(kHomeColumn, kHomeColumn); break;
    case sc::kEnd: redrawLine(kLastLineColumn, kLastLineColumn); break;
    default: break;
  }
}

enum class Outcome { Going, Done, Store };

Outcome calibrationKey(int mode) {
  const uint8_t key = waitKey();
  if (station().breakPressed) exitStation();
  switch (key) {
    // Key 0 announces an extended key, whose scan code is the next key read.
    case 0: moveLine(waitKey()); return Outcome::Going;
    case kKeyCtrlReturn:
      if (mainCalibrationMode(mode)) calibrateAllModes(calibration.lineTop, calibration.lineBottom);
      else calibrateThisMode(calibration.lineTop, calibration.lineBottom);
      return Outcome::Store;
    case kKeyCtrlD: resetModeTable(); return Outcome::Store;
    case kKeyEscape: return Outcome::Done;
    default: return Outcome::Going;
  }
}

}  // namespace

ClockCalibration& clockCalibration() { return calibration; }

void resetClockCalibration() { calibration = ClockCalibration{}; }

void drawCalibrationLine(int top, int bottom) {
  for (int i = 0; i < kWindowHeight; ++i) {
    // Adding 128 before the shift rounds to the nearest column, and the falling slant is mirrored
    // so that the shifted number is not negative. From 50 to 60, row 128 gives (1280 + 128) >> 8 =
    // 5, column 55, and row 255 gives 10, column 60.
    const int x = bottom > top ? top + ((i * (bottom - top) + 128) >> 8) : top - ((i * (top - bottom) + 128) >> 8);
    const int sx = kRxWindowX + x, sy = pictureScreenRow(i);
    calibration.lineTrace[static_cast<std::size_t>(i)] = {static_cast<uint16_t>(x), GetPixel(sx, sy)};
    PutPixel(sx, sy, 255, 80, 0);
  }
  calibration.lineShown = true;
}

void eraseCalibrationLine() {
  if (!calibration.lineShown) return;
  for (int i = 0; i < kWindowHeight; ++i) {
    const TracePoint& t = calibration.lineTrace[static_cast<std::size_t>(i)];
    PutPixel(kRxWindowX + t.column, pictureScreenRow(i), static_cast<uint8_t>(t.colour >> 16),
             static_cast<uint8_t>(t.colour >> 8), static_cast<uint8_t>(t.colour));
  }
  calibration.lineShown = false;
}

void calibrateClock() {
  const int mode = workingConfig().currentMode;
  if (!mainCalibrationMode(mode)) {
    OpenTextWindow(&kWarning[0][0], 0, 324, 8);
    const uint8_t key = waitKey();
    // An extended key takes two reads; without the second, its scan code would reach the
    // calibration loop as a key of its own.
    if (key == 0) waitKey();
    CloseTextWindow();
    if (key == kKeyEscape) return;
  }
  OpenTextWindow(&kKeyHelp[0][0], 0, 348, 6);
  calibration.lineTop = calibration.lineBottom = kStartColumn;
  drawCalibrationLine(kStartColumn, kStartColumn);
  Outcome outcome = Outcome::Going;
  while (outcome == Outcome::Going) outcome = calibrationKey(mode);
  eraseCalibrationLine();
  CloseTextWindow();
  // Stored once the calibration screen is gone, so that a disk-error window does not open
  // over the key help and take its saved area.
  if (outcome == Outcome::Store) saveConfig();
}

}  // namespace quelm
