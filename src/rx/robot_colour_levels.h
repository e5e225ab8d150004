// Which levels a Robot colour picture arrives in, full range or studio, when the setting leaves
// it to the signal. The luminance of the whole picture so far decides, away from the ends of a
// line and the first rows (where a sync, porch or the picture's start may reach into the scan):
// a studio signal stays within 16 to 235 but for its noise, which spreads its clipped blacks and
// whites a little beyond; a full-range one carries picture there. A pixel counts when it lies
// beyond the studio range by a margin, and so does the pixel above it: the noise of two lines is
// independent, so a noise peak seldom has a neighbour above it, while a patch of picture has
// (or a run of 16 along its line, where a picture changes at every line).
// The picture is full range once 64 such pixels lie 2 levels out at one end, or 7 lie 4 levels
// out (both margins wider as the measured SNR falls); studio levels until then. The levels
// received are kept per pixel, so that the rows already drawn can be drawn again when the
// decision changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quelm {

enum class RobotLevels : uint8_t { Full, Studio, Auto };

class RobotLevelWatch {
 public:
  static constexpr unsigned kRows = 256;
  static constexpr unsigned kColumns = 320;
  // The SNR measured now (dB in 3 kHz); false when there is none (taken as clean).
  using SnrReading = bool (*)(double& db);
  explicit RobotLevelWatch(RobotLevels setting = RobotLevels::Auto, SnrReading snr = receivedSnr);
  void newPicture();
  // The pixel at column `column` of picture row `row` (a line of `columns`) as received; true
  // when it changed the decision.
  bool sample(uint8_t y, uint8_t redDifference, uint8_t blueDifference, unsigned row, unsigned column,
              unsigned columns);
  bool studio() const { return studio_; }
  // The picture this watch is on (counts up with every new picture).
  uint16_t picture() const { return picture_; }
  // Luminance, R-Y and B-Y received at each pixel of a row held, or null for a row not held.
  const uint8_t* heldRow(unsigned row) const;
  // The pixels held of a row.
  unsigned heldColumns(unsigned row) const { return row < kRows ? held_[row] : 0; }

 private:
  static constexpr unsigned kLineEnds = 12;
  static constexpr unsigned kFirstRows = 3;
  static bool receivedSnr(double& db);
  // Pixels beyond the studio range by a margin, each with the one above or in a run, at either end.
  struct Count {
    unsigned margin = 0;
    unsigned below = 0, above = 0;
    unsigned runBelow = 0, runAbove = 0;  // pixels beyond in a row along the line
    // True when the pixel `y` (with `up` above it) lies beyond.
    bool add(unsigned y, unsigned up);
  };
  // The margins at the SNR measured now (a new line begins).
  void takeMargins();

  RobotLevels setting_;
  SnrReading snr_;
  bool studio_ = true;
  uint16_t picture_ = 0;
  unsigned marginRow_ = kRows;  // the row the margins were taken for
  Count near_, far_;  // close to the range, further out
  std::vector<uint8_t> levels_;  // kRows x kColumns x (Y, R-Y, B-Y)
  std::array<uint16_t, kRows> held_{};  // pixels held a row
};

}  // namespace quelm
