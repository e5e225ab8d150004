// The station's persistent state: the 1382-byte record stored byte for byte in mode_def.cfg,
// and the working copies of its fields that the running station reads and changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "modes/mode_table.h"

namespace quelm {

inline constexpr std::size_t kConfigBytes = 1382;
inline constexpr const char* kConfigFileName = "mode_def.cfg";
inline constexpr const char* kConfigSetAsideName = "mode_def.cfg.bad";
inline constexpr const char* kDefaultCallsign = "N0CALL";

// stationFlags bits.
inline constexpr uint16_t kFlagFreeRun = 1u << 2;
inline constexpr uint16_t kFlagGreyScale = 1u << 3;
inline constexpr uint16_t kFlagVisSwitch = 1u << 4;
inline constexpr uint16_t kFlagScopeTrace = 1u << 5;
inline constexpr uint16_t kFlagShowDirectory = 1u << 6;
inline constexpr uint16_t kFlagSpeaker = 1u << 7;
inline constexpr uint16_t kFlagTxd = 1u << 8;
inline constexpr uint16_t kFlagRtsKeying = 1u << 9;
inline constexpr uint16_t kFlagScopeHistogram = 1u << 10;
inline constexpr int kSaveOptionShift = 11;   // two bits: off, fast, auto, fast & auto
inline constexpr int kSaveFormatShift = 13;   // three bits: JPG low/medium/high, CMP ..., BMP, TIF

// The fields of the record that the running station works on (all but the mode table).
struct ConfigFields {
  uint16_t comPortIndex = 0;
  uint16_t irqIndex = 0;
  uint16_t reservedCounter = 1;
  uint16_t pictureCounter = 1;
  uint16_t currentMode = 0;
  uint16_t stationFlags = 0x23DC;
  uint16_t saveDrive = 3;
  uint16_t loadDrive = 3;
  std::array<uint8_t, 50> textOverlaySettings{};
  std::array<uint8_t, 4> testCardSettings{};
  std::array<char, 256> savePath{};
  std::array<char, 256> loadPath{};
};

// The record as stored: mode table, fields, callsign and the never-interpreted reserved bytes.
struct StationConfig {
  ModeTable modeTable{};
  ConfigFields fields{};
  std::array<char, 9> callsign{};
  std::array<uint8_t, 8> reserved{};
};

// The running station's working values.
struct WorkingConfig : ConfigFields {
  std::array<char, 9> callsign{};  // upper case, zero-terminated
  uint8_t configSaveForced = 0;    // first start: write the file at exit
};

// The built-in record of a new station (paths and drives still to be set by the caller).
StationConfig defaultStationConfig();

// Field-by-field conversion to and from the 1382 stored bytes.
std::array<uint8_t, kConfigBytes> encodeStationConfig(const StationConfig& config);
StationConfig decodeStationConfig(const uint8_t* bytes);

// A record read from a file may be damaged: every index field out of range and every text
// without its terminating zero falls back to its default; the rest stays as read.
// Returns the number of fields replaced.
int repairStationConfig(StationConfig& config);

StationConfig& configRecord();
WorkingConfig& workingConfig();

// Reads mode_def.cfg into the record; returns true on a first start (file missing or short),
// in which case the record holds the defaults with both paths and drives set to the current ones.
bool loadConfig();
// A mode_def.cfg cut short (a crash, a copy broken off) would be read as a first start and
// replaced by the defaults at exit, losing the calibration, counters, paths and callsign it
// holds. The station sets such a file aside as mode_def.cfg.bad before it loads (as
// mode_def.cfg.bad.1, .bad.2, ... after the highest that exists when one was set aside before),
// says so on standard error, and returns true.
bool setAsideShortConfig();
void copyOutConfig();
// Writes the record to mode_def.cfg; false (and the old file intact, no temporary left) when
// the write failed. A failure is also reported to the operator through the save-error handler.
bool saveConfig();
// Whether the last write of mode_def.cfg failed: the station then ends with code 1.
bool configSaveFailed();
void commitConfigAtExit();

// Who tells the operator that mode_def.cfg could not be written; the station's error window
// takes this over. The default writes the message to standard error.
void setConfigSaveErrorHandler(std::function<void()> handler);

// Clears the record and the working values, for a clean start.
void resetConfigState();

}  // namespace quelm
