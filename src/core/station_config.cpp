/*
 * Loads, repairs and saves the station's settings, and keeps a working copy apart from the record
 * that is written. loadConfig() fills the record from the file or from defaults, then
 * copyOutConfig() hands its fields to the working copy. At exit commitConfigAtExit() takes the
 * differences back and calls saveConfig() if there are any. setAsideShortConfig() has to come
 * before that save, which would otherwise replace a damaged file. The mode table has no working
 * copy, so changes to it go straight into the record.
 */
#include "core/station_config.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "core/port_tables.h"
#include "platform/dos_drives.h"
#include "platform/dos_file.h"

namespace quelm {

namespace {

// The fields lie in the file without gaps, so each offset is the one before plus that field's
// size: 799 + 50 = 849 for the test card settings. The last field ends at 1126 + 256 = 1382, which
// is kConfigBytes. Resizing one field moves all that follow and makes existing files unreadable.
constexpr std::size_t kOffComPort = 783;
constexpr std::size_t kOffIrq = 785;
constexpr std::size_t kOffReservedCounter = 787;
constexpr std::size_t kOffPictureCounter = 789;
constexpr std::size_t kOffCurrentMode = 791;
constexpr std::size_t kOffFlags = 793;
constexpr std::size_t kOffSaveDrive = 795;
constexpr std::size_t kOffLoadDrive = 797;
constexpr std::size_t kOffTextOverlay = 799;
constexpr std::size_t kOffTestCard = 849;
constexpr std::size_t kOffCallsign = 853;
constexpr std::size_t kOffReserved = 862;
constexpr std::size_t kOffSavePath = 870;
constexpr std::size_t kOffLoadPath = 1126;

constexpr std::size_t kPathFieldBytes = 256;
constexpr const char* kDefaultTextOverlay = "9900099-00099-0___0-9___0-99600-+___0-+909909___";

StationConfig record;
WorkingConfig working;

void defaultSaveErrorReport() { std::fputs("        DISK - ERROR       \n", stderr); }
std::function<void()> saveErrorHandler = defaultSaveErrorReport;
bool lastSaveFailed = false;

// Words are stored low byte first whatever the host's order: the bytes DC 23 give 0x23DC.
uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void putWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// N counts elements but is used as a byte count, so this and writeBlock() fit only arrays of
// one-byte elements.
template <std::size_t N, typename T>
void readBlock(std::array<T, N>& out, const uint8_t* p) {
  std::memcpy(out.data(), p, N);
}

template <std::size_t N, typename T>
void writeBlock(const std::array<T, N>& in, uint8_t* p) {
  std::memcpy(p, in.data(), N);
}

template <std::size_t N>
bool terminated(const std::array<char, N>& text) {
  return std::find(text.begin(), text.end(), '\0') != text.end();
}

template <std::size_t N>
void setText(std::array<char, N>& out, const std::string& text) {
  out.fill(0);
  // A text needs room for its terminating zero. One of N or more characters is not cut but leaves
  // the field empty, so callers shorten a path first. Filling with zeros beforehand also keeps old
  // characters out of the file, since the whole field is stored.
  if (text.size() < N) std::memcpy(out.data(), text.data(), text.size());
}

// The current directory as a path field holds it: a path too long for the field is cut back to
// the deepest folder above it that fits, so that the file screens still start in a real folder.
std::string fittingDirectory(const std::string& cwd) {
  if (cwd.size() < kPathFieldBytes) return cwd;
  // Searching back from position 255 leaves at most 255 characters, the most that fit with a zero.
  // A path of 300 characters with slashes at 240 and 270 is cut to its first 240. When the only
  // slash found is the leading one, the result is the root rather than an empty text.
  const std::size_t slash = cwd.rfind('/', kPathFieldBytes - 1);
  const std::string fitting = slash == 0 || slash == std::string::npos ? "/" : cwd.substr(0, slash);
  std::fprintf(stderr, "quelm: the current folder's path is longer than %zu characters; the load and save screens start in %s\n",
               kPathFieldBytes - 1, fitting.c_str());
  return fitting;
}

bool testCardCharOk(uint8_t c) { return c == '-' || c == '+' || (c >= '0' && c <= '9'); }

// A mode record's fields that index tables, size buffers or divide must stay in range; the
// timing fields the calibration rewrites are free.
int repairMode(ModeDescriptor& m, const ModeDescriptor& d) {
  int fixed = 0;
  // Replaces just the field that fails and counts it, so one bad value does not cost the rest of
  // the calibrated record.
  auto check = [&fixed](auto& field, auto fallback, bool good) {
    if (!good) {
      field = fallback;
      ++fixed;
    }
  };
  check(m.scanType, d.scanType, m.scanType >= 1 && m.scanType <= 7);
  check(m.halfWidth, d.halfWidth, m.halfWidth <= 1);
  check(m.pixelCount, d.pixelCount, m.pixelCount >= 1 && m.pixelCount <= 319);
  check(m.lineCount, d.lineCount, m.lineCount <= 256);
  check(m.pixelTime, d.pixelTime, m.pixelTime >= 64);
  check(m.syncSlotTime, d.syncSlotTime, m.syncSlotTime >= 64);
  // This uses pixelCount after its own check above, so the two must stay in this order; otherwise
  // a damaged width could let a bad column through.
  check(m.stretchColumn, d.stretchColumn, m.stretchColumn <= m.pixelCount);
  check(m.syncWindow, d.syncWindow, m.syncWindow >= 1 && m.syncWindow <= 64);
  check(m.porchSlot, d.porchSlot, m.porchSlot <= m.syncSlots);
  return fixed;
}

}  // namespace

StationConfig defaultStationConfig() {
  StationConfig c;
  c.modeTable = kDefaultModeTable;
  c.fields = ConfigFields{};
  c.fields.textOverlaySettings.fill(0);
  // The 48 characters start at byte 2 and fill the 50-byte field. Bytes 0 and 1 stay zero; they
  // form the word that repairStationConfig() requires to be at most 7.
  std::memcpy(c.fields.textOverlaySettings.data() + 2, kDefaultTextOverlay, 48);
  // Four bytes take in the closing zero, which repairStationConfig() expects in the last place.
  std::memcpy(c.fields.testCardSettings.data(), "005", 4);
  setText(c.callsign, kDefaultCallsign);
  return c;
}

std::array<uint8_t, kConfigBytes> encodeStationConfig(const StationConfig& c) {
  std::array<uint8_t, kConfigBytes> b{};
  for (int m = 0; m < kModeCount; ++m)
    writeModeDescriptor(c.modeTable[static_cast<std::size_t>(m)], b.data() + m * ModeDescriptor::kSize);
  const ConfigFields& f = c.fields;
  putWord(&b[kOffComPort], f.comPortIndex);
  putWord(&b[kOffIrq], f.irqIndex);
  putWord(&b[kOffReservedCounter], f.reservedCounter);
  putWord(&b[kOffPictureCounter], f.pictureCounter);
  putWord(&b[kOffCurrentMode], f.currentMode);
  putWord(&b[kOffFlags], f.stationFlags);
  putWord(&b[kOffSaveDrive], f.saveDrive);
  putWord(&b[kOffLoadDrive], f.loadDrive);
  writeBlock(f.textOverlaySettings, &b[kOffTextOverlay]);
  writeBlock(f.testCardSettings, &b[kOffTestCard]);
  writeBlock(c.callsign, &b[kOffCallsign]);
  writeBlock(c.reserved, &b[kOffReserved]);
  writeBlock(f.savePath, &b[kOffSavePath]);
  writeBlock(f.loadPath, &b[kOffLoadPath]);
  return b;
}

StationConfig decodeStationConfig(const uint8_t* b) {
  StationConfig c;
  for (int m = 0; m < kModeCount; ++m)
    c.modeTable[static_cast<std::size_t>(m)] = readModeDescriptor(b + m * ModeDescriptor::kSize);
  ConfigFields& f = c.fields;
  f.comPortIndex = word(&b[kOffComPort]);
  f.irqIndex = word(&b[kOffIrq]);
  f.reservedCounter = word(&b[kOffReservedCounter]);
  f.pictureCounter = word(&b[kOffPictureCounter]);
  f.currentMode = word(&b[kOffCurrentMode]);
  f.stationFlags = word(&b[kOffFlags]);
  f.saveDrive = word(&b[kOffSaveDrive]);
  f.loadDrive = word(&b[kOffLoadDrive]);
  readBlock(f.textOverlaySettings, &b[kOffTextOverlay]);
  readBlock(f.testCardSettings, &b[kOffTestCard]);
  readBlock(c.callsign, &b[kOffCallsign]);
  readBlock(c.reserved, &b[kOffReserved]);
  readBlock(f.savePath, &b[kOffSavePath]);
  readBlock(f.loadPath, &b[kOffLoadPath]);
  return c;
}

int repairStationConfig(StationConfig& c) {
  const StationConfig d = defaultStationConfig();
  ConfigFields& f = c.fields;
  int fixed = 0;
  auto check = [&fixed](auto& field, const auto& fallback, bool good) {
    if (!good) {
      field = fallback;
      ++fixed;
    }
  };
  for (std::size_t m = 0; m < c.modeTable.size(); ++m) fixed += repairMode(c.modeTable[m], d.modeTable[m]);
  check(f.comPortIndex, d.fields.comPortIndex, f.comPortIndex < kSerialPortCount);
  check(f.irqIndex, d.fields.irqIndex, f.irqIndex < kInterruptLineCount);
  check(f.currentMode, d.fields.currentMode, f.currentMode < kModeCount);
  // The two scope displays exclude each other. With both bits set the trace wins and only the
  // histogram bit is cleared, so 0x27FC becomes 0x23FC and the other flags survive.
  check(f.stationFlags, static_cast<uint16_t>(f.stationFlags & ~kFlagScopeHistogram),
        (f.stationFlags & (kFlagScopeTrace | kFlagScopeHistogram)) != (kFlagScopeTrace | kFlagScopeHistogram));
  check(f.saveDrive, d.fields.saveDrive, f.saveDrive >= 1 && f.saveDrive <= 26);
  check(f.loadDrive, d.fields.loadDrive, f.loadDrive >= 1 && f.loadDrive <= 26);
  check(f.textOverlaySettings, d.fields.textOverlaySettings, word(f.textOverlaySettings.data()) <= 7);
  check(f.testCardSettings, d.fields.testCardSettings,
        testCardCharOk(f.testCardSettings[0]) && testCardCharOk(f.testCardSettings[1]) &&
            testCardCharOk(f.testCardSettings[2]) && f.testCardSettings[3] == 0);
  // Text fields are later read as zero-terminated strings, so one without a zero inside its array
  // would be read past its end.
  check(c.callsign, d.callsign, terminated(c.callsign));
  check(f.savePath, d.fields.savePath, terminated(f.savePath));
  check(f.loadPath, d.fields.loadPath, terminated(f.loadPath));
  return fixed;
}

StationConfig& configRecord() { return record; }
WorkingConfig& workingConfig() { return working; }

bool loadConfig() {
  auto data = platform::readFileStart(kConfigFileName, kConfigBytes);
  if (data && data->size() == kConfigBytes) {
    record = decodeStationConfig(data->data());
    // The number of repairs is not passed on. Repaired values live in the record and reach the
    // file with the next save.
    repairStationConfig(record);
    return false;
  }
  record = defaultStationConfig();
  const std::string cwd = fittingDirectory(platform::currentDirectory());
  // Only the record is filled here; the working copy keeps its old values until copyOutConfig() is
  // called.
  setText(record.fields.savePath, cwd);
  setText(record.fields.loadPath, cwd);
  record.fields.saveDrive = record.fields.loadDrive = static_cast<uint16_t>(platform::currentDrive());
  return true;
}

namespace {

// mode_def.cfg.bad, or when files were set aside before, the name after the highest of
// mode_def.cfg.bad, mode_def.cfg.bad.1, mode_def.cfg.bad.2, ... that exists: none is replaced.
std::string nextSetAsideName() {
  namespace fs = std::filesystem;
  const std::string base = kConfigSetAsideName, numbered = base + ".";
  std::error_code ec;
  // symlink_status() does not follow links, so even a link that leads nowhere counts as a name in
  // use. Here 0 stands for the plain name and -1 for none found.
  long long highest = fs::exists(fs::symlink_status(base, ec)) ? 0 : -1;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only names with one to nine characters after the dot go on, which keeps std::stoll() and the
    // later + 1 well within range.
    if (name.size() <= numbered.size() || name.size() > numbered.size() + 9 || name.rfind(numbered, 0) != 0) continue;
    const std::string digits = name.substr(numbered.size());
    if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
      highest = std::max(highest, std::stoll(digits));
  }
  // Gaps are not filled: with .bad, .bad.1 and .bad.7 present the next name is .bad.8, so a higher
  // number is a later file.
  return highest < 0 ? base : numbered + std::to_string(highest + 1);
}

}  // namespace

bool setAsideShortConfig() {
  const auto data = platform::readFileStart(kConfigFileName, kConfigBytes);
  // A missing or empty file holds nothing worth keeping, and one of full length is left for
  // loadConfig() to read.
  if (!data || data->empty() || data->size() >= kConfigBytes) return false;
  const std::string setAside = nextSetAsideName();
  if (!platform::renameFile(kConfigFileName, setAside)) {
    std::fprintf(stderr, "quelm: %s is cut short (%zu of %zu bytes) and could not be set aside\n", kConfigFileName,
                 data->size(), kConfigBytes);
    return false;
  }
  std::fprintf(stderr, "quelm: %s is cut short (%zu of %zu bytes); it is kept as %s, the station starts with its "
               "built-in settings\n", kConfigFileName, data->size(), kConfigBytes, setAside.c_str());
  return true;
}

void copyOutConfig() {
  const std::array<char, 9> callsign = working.callsign;
  const uint8_t forced = working.configSaveForced;
  // Assigning through the base class copies the shared fields only. The callsign is not among
  // them, so it does not come from the record here, and the force flag also keeps its value.
  static_cast<ConfigFields&>(working) = record.fields;
  working.callsign = callsign;
  working.configSaveForced = forced;
}

bool saveConfig() {
  const auto bytes = encodeStationConfig(record);
  // The writer (and a temporary it did not commit) is gone before the operator is told: a way
  // out taken from the error window's key wait ends the program at once.
  {
    platform::ReplacingFileWriter out(kConfigFileName);
    // commit() is reached only after a complete write. The result is stored before the handler
    // runs, so an exit started from the error window already finds configSaveFailed() true; a
    // later good save clears it.
    lastSaveFailed = !(out.write(bytes.data(), bytes.size()) && out.commit());
  }
  if (!lastSaveFailed) return true;
  saveErrorHandler();
  return false;
}

bool configSaveFailed() { return lastSaveFailed; }

void commitConfigAtExit() {
  ConfigFields& r = record.fields;
  const ConfigFields& w = working;
  bool changed = false;
  // Copies a value only when it differs and remembers that it did, so an unchanged session does
  // not rewrite the file.
  auto take = [&changed](auto& field, const auto& value) {
    if (field != value) {
      field = value;
      changed = true;
    }
  };
  // Paths are compared up to their terminating zero, so leftover bytes behind it do not cause a
  // write.
  auto sameText = [](const std::array<char, 256>& a, const std::array<char, 256>& b) {
    return std::strncmp(a.data(), b.data(), a.size()) == 0;
  };
  take(r.comPortIndex, w.comPortIndex);
  take(r.irqIndex, w.irqIndex);
  if (r.pictureCounter != w.pictureCounter || r.reservedCounter != w.reservedCounter) {
    r.pictureCounter = w.pictureCounter;
    r.reservedCounter = w.reservedCounter;
    changed = true;
  }
  // mode_def.cfg holds one of the station's 27 modes; a further mode as the current one leaves
  // the stored mode as it was.
  if (w.currentMode < kModeCount) take(r.currentMode, w.currentMode);
  take(r.stationFlags, w.stationFlags);
  take(r.saveDrive, w.saveDrive);
  take(r.loadDrive, w.loadDrive);
  if (!sameText(r.savePath, w.savePath)) {
    r.savePath = w.savePath;
    changed = true;
  }
  if (!sameText(r.loadPath, w.loadPath)) {
    r.loadPath = w.loadPath;
    changed = true;
  }
  take(r.textOverlaySettings, w.textOverlaySettings);
  take(r.testCardSettings, w.testCardSettings);
  // The mode table and the callsign are not compared above. A change to them alone reaches the
  // file only through the force flag or a direct call of saveConfig().
  if (changed || working.configSaveForced == 1) saveConfig();
}

void setConfigSaveErrorHandler(std::function<void()> handler) {
  // Calling an empty std::function throws, so an empty handler puts the default report back
  // instead.
  saveErrorHandler = handler ? std::move(handler) : std::function<void()>(defaultSaveErrorReport);
}

// The result is not defaultStationConfig(): the callsign and paths are empty, so loadConfig() has
// to run before the record is used. An installed save-error handler stays in place.
void resetConfigState() {
  record = StationConfig{};
  working = WorkingConfig{};
  lastSaveFailed = false;
}

}  // namespace quelm
