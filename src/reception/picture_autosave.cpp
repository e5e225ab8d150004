/*
 * Feeds the rows of the receive poll to a collector, whose callback saves a finished picture as a
 * PNG and then adds its log line. The callback stamps the picture with the signal clock's time at
 * the hand-over. One shared state holds the collector and a flag that silences repeated failures
 * until a picture has been both saved and logged.
 */
#include "reception/picture_autosave.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "platform/log_file.h"
#include "platform/settings.h"
#include "platform/signal_clock.h"
#include "reception/receive_control.h"
#include "rx/picture_png.h"
#include "rx/receiver_state.h"

namespace quelm {

namespace {

PictureCollector savingCollector() {
  PictureCollector collector;
  collector.handOver([](const ReceivedPicture& picture) { autoSaveReceivedPicture(picture, platform::signalTimeNow()); });
  return collector;
}

struct Autosave {
  PictureCollector collector = savingCollector();
  bool failureTold = false;
};

Autosave state;

void tellFailure(const std::string& folder, const std::string& why) {
  // The exchange sets the flag and returns its old value, so only the first failure in a run gets
  // past this line.
  if (std::exchange(state.failureTold, true)) return;
  std::fprintf(stderr, "quelm: received pictures cannot be saved in \"%s\": %s; reception goes on\n", folder.c_str(),
               why.c_str());
  showInModeField(" RX NOT SAVED  ");
}

std::string utcText(std::time_t t, const char* format) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

// A missing value gives an empty log field, distinct from a measured zero, which prints as 0.00.
std::string figure(const std::optional<double>& value) {
  if (!value) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *value);
  return text;
}

// " M1 col Martin " without its blanks.
std::string trimmed(const char* text) {
  std::string s(text);
  // Text of blanks alone is emptied here; the next line then erases from position 0, which is
  // harmless.
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

bool autosaveEnabled() {
  const platform::PlatformSettings& s = platform::platformSettings();
  return platform::onAirStandard(s) && s.rxAutosave == "on";
}

void autosaveRow(const uint8_t* pixels, int row, uint8_t evidence) {
  if (!autosaveEnabled()) return;
  // Evidence goes in before the row test, so that what comes with the end marker still counts for
  // the picture it closes.
  state.collector.addEvidence(evidence);
  if (row < 0) state.collector.endPicture();
  else state.collector.addRow(pixels, row);
}

std::string autosaveStem(std::time_t end, int mode) { return utcText(end, "%Y-%m-%d_%H%M%SZ_") + modeShortName(mode); }

std::string autosaveLogLine(const AutosaveLogEntry& e) {
  return utcText(e.end, "%Y-%m-%dT%H:%M:%SZ") + "," + e.file + "," + modeShortName(e.mode) + "," +
         trimmed(modeName(e.mode)) + "," + std::to_string(e.rows) + "," + figure(e.frequencyOffsetHz) + "," +
         figure(e.slantPpm) + "\n";
}

void autoSaveReceivedPicture(const ReceivedPicture& picture, std::time_t end) {
  namespace fs = std::filesystem;
  const std::string folder = platform::platformSettings().rxAutosaveFolder;
  std::error_code ec;
  // The error code is not examined: a folder that could not be made shows up as a failed PNG write
  // below.
  fs::create_directories(folder, ec);
  const std::string stem = (fs::path(folder) / autosaveStem(end, picture.mode)).string();
  std::string error;
  const std::string path = writeNewPicturePng(
      picture, [&](int n) { return platform::numberedName(stem, ".png", n); }, error);
  if (path.empty()) return tellFailure(folder, error);
  // The file name comes from the returned path, not the stem, since it may carry a number.
  AutosaveLogEntry entry{end, fs::path(path).filename().string(), picture.mode, receivedRows(picture), {}, {}};
  // Otherwise the offset stays unset and its log column empty.
  if (receiver().followSignal) entry.frequencyOffsetHz = picture.offsetHz;
  // A failed log line counts as a failure although the PNG is already in the folder.
  if (!platform::appendToLog((fs::path(folder) / kAutosaveLogName).string(), kAutosaveLogHeader, autosaveLogLine(entry)))
    return tellFailure(folder, std::string(kAutosaveLogName) + " could not be written");
  state.failureTold = false;
}

// A new state builds its collector with the callback attached, so saving works on after a reset.
void resetAutosave() { state = Autosave{}; }

}  // namespace quelm
