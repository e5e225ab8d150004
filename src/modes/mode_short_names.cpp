/*
 * Translates between mode numbers and short names, taking further modes from their own table.
 */
#include "modes/mode_short_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "modes/further_modes.h"
#include "modes/mode_table.h"

namespace quelm {

namespace {

// The position is the mode number, so the order must match the other mode tables.
const char* const kShortNames[kModeCount] = {
    "M1",     "M2",     "M3",     "M4",     "SC1-8",   "SC1-16",  "SC1-32", "SC2-30",  "SC2-60",
    "SC2-120", "SC2-180", "S1",     "S2",     "S3",      "S4",      "DX",     "R8BW",    "R12BW",
    "R24BW",  "R36BW",  "R12",    "R24",    "R36",     "R72",     "SC1-24", "SC1-48",  "SC1-96",
};

}  // namespace

const char* modeShortName(int m) { return isFurtherMode(m) ? furtherMode(m).shortName : kShortNames[m]; }

int parseModeArgument(const std::string& text) {
  int number = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number: "12x" goes on to the names, while "99" is refused here at
  // once.
  if (ec == std::errc() && end == text.data() + text.size())
    return number >= 0 && number < knownModeCount() ? number : -1;
  std::string upper(text);
  // The unsigned char parameter matters, since toupper is undefined for most negative values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (int m = 0; m < knownModeCount(); ++m)
    if (upper == modeShortName(m)) return m;
  return -1;
}

}  // namespace quelm
