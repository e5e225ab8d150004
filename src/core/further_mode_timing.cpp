/*
 * Turns the changed timings of the further modes into text and back. Writing compares each working
 * record with its table and lists the differences; reading checks each entry against the same
 * table before it changes the working record. Modes the text does not name keep the timing they
 * have.
 */
#include "core/further_mode_timing.h"

#include <sstream>

#include "core/mode_records.h"
#include "modes/further_modes.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"

namespace quelm {

namespace {

// A calibrated pixel time stays within a quarter of the table's; the stretch column is a column
// of the scan (1 to its width).
bool usable(const ModeDescriptor& table, long pixelTime, long stretchColumn) {
  // Multiplying both sides avoids the rounding of a division: a table time of 400 admits 300 (1200
  // >= 1200) up to 500 (2000 <= 2000).
  return pixelTime * 4 >= table.pixelTime * 3 && pixelTime * 4 <= table.pixelTime * 5 && stretchColumn >= 1 &&
         stretchColumn <= table.pixelCount;
}

}  // namespace

std::string furtherModeTimingText() {
  std::string text;
  for (int m = kFurtherModeFirst; m < kAllModeCount; ++m) {
    const ModeDescriptor& now = modeDescriptor(m);
    const ModeDescriptor& table = furtherMode(m).descriptor;
    if (now.pixelTime == table.pixelTime && now.stretchColumn == table.stretchColumn) continue;
    if (!text.empty()) text += "; ";
    text += std::string(modeShortName(m)) + " " + std::to_string(now.pixelTime) + " " + std::to_string(now.stretchColumn);
  }
  return text;
}

void takeFurtherModeTiming(const std::string& text, std::string& error) {
  std::istringstream entries(text);
  std::string entry;
  while (std::getline(entries, entry, ';')) {
    std::istringstream fields(entry);
    std::string name, rest;
    long pixelTime = 0, stretchColumn = 0;
    // A blank entry, as after a trailing semicolon, is skipped without an error.
    if (!(fields >> name)) continue;
    // Exactly two numbers must follow the name; a missing one or anything after the second rejects
    // the entry.
    const bool read = static_cast<bool>(fields >> pixelTime >> stretchColumn) && !(fields >> rest);
    const int m = parseModeArgument(name);
    if (!read || !isFurtherMode(m) || !usable(furtherMode(m).descriptor, pixelTime, stretchColumn)) {
      if (!error.empty()) error += ", ";
      error += '"';
      // A name was read from this entry, so a character other than a space is there to be found.
      error.append(entry, entry.find_first_not_of(' '));
      error += '"';
      continue;
    }
    ModeDescriptor& d = modeDescriptor(m);
    d.pixelTime = static_cast<uint16_t>(pixelTime);
    d.stretchColumn = static_cast<uint16_t>(stretchColumn);
  }
}

}  // namespace quelm
