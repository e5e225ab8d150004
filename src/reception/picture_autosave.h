// Received pictures saved as they end (with on_air = standard and rx_autosave = on): each as a
// PNG of its full size in the autosave folder, named after the UTC time of its end and its mode
// ("2026-12-26_141205Z_M1.png", "-2", "-3" ... when the name is taken), never replacing a file,
// and described by one line of the folder's log, received.csv. A folder that cannot be written
// is told once, until a picture is saved again; reception goes on.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "rx/picture_collector.h"

namespace quelm {

inline constexpr const char* kAutosaveLogName = "received.csv";
inline constexpr const char* kAutosaveLogHeader = "utc,file,mode,mode_name,rows,frequency_offset_hz,slant_ppm\n";

// What the log says of one picture: the frequency offset as the receiver measured it (with
// on_air = standard); the slant column stays empty, as the receiver follows the sender's clock
// and measures none.
struct AutosaveLogEntry {
  std::time_t end = 0;
  std::string file;  // the picture's file name, without its folder
  int mode = 0;
  int rows = 0;
  std::optional<double> frequencyOffsetHz;
  std::optional<double> slantPpm;
};

// Whether the settings ask for automatic saving.
bool autosaveEnabled();

// The receive poll's rows, as it stores them on the stack: row 0-255, or -1 at a picture's end,
// with what the rows so far showed of the picture (a picture of noise is not saved).
void autosaveRow(const uint8_t* pixels, int row, uint8_t evidence);

// Saves one received picture and logs it; the picture may later be larger than the RX window.
void autoSaveReceivedPicture(const ReceivedPicture& picture, std::time_t end);

// The stem of a picture's name: "2026-12-26_141205Z_M1".
std::string autosaveStem(std::time_t end, int mode);
// One line of the log, ending in a line feed.
std::string autosaveLogLine(const AutosaveLogEntry& entry);

// The picture in progress forgotten and the failure told again (tests).
void resetAutosave();

}  // namespace quelm
