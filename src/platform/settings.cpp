/*
 * Reads, checks, holds and writes "key = value" settings, driven by one table that gives a key its
 * name, reader, writer and comment. Loading resets the shared settings to their defaults, cuts the
 * text into lines, finds a line's key in the table and lets that key's reader check and store the
 * value. Writing walks the same table and asks the writers for text. Changing one key of an
 * existing file works on the file's text alone and leaves the settings in memory as they were.
 * Loading also makes some relative paths absolute, so it must run before the current folder
 * changes.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/dos_file.h"

namespace quelm::platform {

namespace {

// The one shared object. Loading assigns to it in place, so a reference from platformSettings()
// stays valid but sees the new values.
PlatformSettings settings;

// Cuts white space from both ends, including the carriage return that a CRLF file leaves on a
// line. The casts to unsigned char matter because std::isspace is undefined for negative values.
std::string trim(const std::string& s) {
  auto b = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
  auto e = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  // In a text of white space alone the two searches pass each other (b at the end, e at the
  // start), so the order has to be checked before building the string.
  return b < e ? std::string(b, e) : std::string();
}

// A key's reader: stores a good value and returns an empty text, or returns what is wrong.
using KeyReader = std::function<std::string(PlatformSettings&, const std::string&)>;
// A key's writer: the value as the file holds it.
using KeyWriter = std::function<std::string(const PlatformSettings&)>;

// How a key's value is read from the file and written into it.
struct KeyKind {
  KeyReader read;
  KeyWriter show;
};

// A whole number, decimal or hexadecimal with "0x".
bool parseWhole(const std::string& v, int& value) {
  // More than two characters are required, so a bare "0x" is parsed as decimal, stops at the "x"
  // and is refused.
  const bool hex = v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X');
  const char* begin = v.data() + (hex ? 2 : 0);
  auto [end, ec] = std::from_chars(begin, v.data() + v.size(), value, hex ? 16 : 10);
  // The parse must reach the end of the text: "0x1F" gives 31, while "12a" stops at the "a" and
  // fails. A number too large for int fails through ec.
  return ec == std::errc() && end == v.data() + v.size();
}

// Writes 40960 as "0xA000". The prefix is a literal, so std::uppercase changes only the digits,
// and parseWhole reads the result back.
std::string hexText(int value) {
  std::ostringstream out;
  out << "0x" << std::uppercase << std::hex << value;
  return out.str();
}

enum class Base { Decimal, Hex };

// The member pointer lets one factory serve every int setting. Both limits are inclusive. The base
// affects writing only: the reader takes decimal and "0x" forms for either kind.
KeyKind integer(int PlatformSettings::*field, int low, int high, Base base = Base::Decimal) {
  return {[=](PlatformSettings& s, const std::string& v) -> std::string {
            int value = 0;
            if (!parseWhole(v, value) || value < low || value > high)
              return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
            s.*field = value;
            return {};
          },
          [=](const PlatformSettings& s) { return base == Base::Hex ? hexText(s.*field) : std::to_string(s.*field); }};
}

// "none" or four characters.
KeyKind signature() {
  return {[](PlatformSettings& s, const std::string& v) -> std::string {
            // Tested before the length, since "none" itself has four characters and would
            // otherwise be stored as a signature. An empty value is refused by the length test.
            if (v == "none") {
              s.vbeSignature.clear();
              return {};
            }
            if (v.size() != 4) return "expected four characters or \"none\"";
            s.vbeSignature = v;
            return {};
          },
          [](const PlatformSettings& s) { return s.vbeSignature.empty() ? std::string("none") : s.vbeSignature; }};
}

// "none" or mode numbers separated by spaces or commas, in the order the card lists them.
KeyKind modeList() {
  return {[](PlatformSettings& s, const std::string& v) -> std::string {
            std::vector<uint16_t> modes;
            if (v != "none") {
              std::string item;
              std::istringstream in(v);
              // White space splits the outer loop and commas the inner one, so "0x110, 0x111"
              // gives the items "0x110," and "0x111", and then the two numbers.
              while (in >> item) {
                std::istringstream parts(item);
                std::string one;
                while (std::getline(parts, one, ',')) {
                  int mode = 0;
                  // Two commas in a row, or one at the start of an item, give an empty piece,
                  // which is skipped.
                  if (one.empty()) continue;
                  if (!parseWhole(one, mode) || mode < 0 || mode > 0x7FFF) return "expected mode numbers or \"none\"";
                  modes.push_back(static_cast<uint16_t>(mode));
                }
              }
              // Reached with no modes when the value is empty or holds only commas. An empty list
              // has to be asked for with "none".
              if (modes.empty()) return "expected mode numbers or \"none\"";
            }
            // Stored only after the whole list has parsed, so one bad number leaves the earlier
            // list as it was.
            s.vbeModes = modes;
            return {};
          },
          [](const PlatformSettings& s) {
            std::string list;
            for (uint16_t mode : s.vbeModes) list += (list.empty() ? "" : " ") + hexText(mode);
            return list.empty() ? std::string("none") : list;
          }};
}

// A number from `low` to `high`; the reason when it is not one.
std::string readDecimal(const std::string& v, double low, double high, double& value) {
  std::istringstream in(v);
  char rest = 0;
  // Reading one more character after the number finds trailing text: "0.5x" is refused, while
  // trailing spaces are skipped and accepted. `value` may be changed even when a reason is
  // returned, so the callers pass a local and copy it only on success.
  if (!(in >> value) || (in >> rest) || value < low || value > high) {
    std::ostringstream msg;
    msg << "expected a number from " << low << " to " << high;
    return msg.str();
  }
  return {};
}

std::string decimalText(double value) {
  std::ostringstream out;
  // The stream's default of 6 digits would turn 1234.5678 into 1234.57 when written. Fifteen
  // digits keep such values and still show 144.5 as "144.5".
  out << std::setprecision(15) << value;
  return out.str();
}

KeyKind decimal(double PlatformSettings::*field, double low, double high) {
  return {[=](PlatformSettings& s, const std::string& v) {
            double value = 0;
            std::string why = readDecimal(v, low, high, value);
            if (why.empty()) s.*field = value;
            return why;
          },
          [=](const PlatformSettings& s) { return decimalText(s.*field); }};
}

// Does the same as decimal() for a field inside `inputFilter`, which a pointer to a
// PlatformSettings member cannot reach.
KeyKind filterValue(double ComparatorSettings::*field, double low, double high) {
  return {[=](PlatformSettings& s, const std::string& v) {
            double value = 0;
            std::string why = readDecimal(v, low, high, value);
            if (why.empty()) s.inputFilter.*field = value;
            return why;
          },
          [=](const PlatformSettings& s) { return decimalText(s.inputFilter.*field); }};
}

// Takes any text, the empty one included. Nothing is trimmed here; for a file,
// readPlatformSettings has already cut the surrounding spaces.
KeyKind text(std::string PlatformSettings::*field) {
  return {[=](PlatformSettings& s, const std::string& v) -> std::string {
            s.*field = v;
            return {};
          },
          [=](const PlatformSettings& s) { return s.*field; }};
}

KeyKind choice(std::string PlatformSettings::*field, std::initializer_list<const char*> values) {
  // Copied into strings because the array behind an initializer_list ends with the call, while the
  // lambdas live on in the table. The reader compares exactly, so values are case-sensitive
  // although key names in the file are not.
  std::vector<std::string> allowed(values.begin(), values.end());
  return {[=](PlatformSettings& s, const std::string& v) -> std::string {
            for (const std::string& a : allowed)
              if (v == a) {
                s.*field = v;
                return {};
              }
            std::string list;
            for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
            return "expected one of " + list;
          },
          [=](const PlatformSettings& s) { return s.*field; }};
}

// A folder path that may not be empty.
KeyKind folder(std::string PlatformSettings::*field) {
  return {[=](PlatformSettings& s, const std::string& v) -> std::string {
            if (v.empty()) return "expected a folder";
            s.*field = v;
            return {};
          },
          [=](const PlatformSettings& s) { return s.*field; }};
}

// `port` is zero-based and not checked here: serial_com1 uses index 0 and serial_com8 index 7, the
// last of the array.
KeyKind serialDevice(std::size_t port) {
  return {[=](PlatformSettings& s, const std::string& v) -> std::string {
            s.serialDevices[port] = v;
            return {};
          },
          [=](const PlatformSettings& s) { return s.serialDevices[port]; }};
}

// An absolute folder path for a drive letter other than C:, or nothing (no such drive).
KeyKind driveFolder(std::size_t drive) {
  return {[=](PlatformSettings& s, const std::string& v) -> std::string {
            if (!v.empty() && v[0] != '/') return "expected an absolute folder path";
            s.driveFolders[drive] = v;
            return {};
          },
          [=](const PlatformSettings& s) { return s.driveFolders[drive]; }};
}

// An empty `note` puts the key directly under the one before it in a written file, sharing its
// comment. The pointer itself may not be null, since the writer dereferences it.
struct Key {
  const char* name;
  KeyKind kind;
  const char* note;  // the comment above the key in a written file
};

// A row here is enough for a key to be read, set and written; its default comes from the
// PlatformSettings initialiser. Names must be in lower case, because file names are lowered before
// an exact comparison. The row order is the order in a written file, so a row with an empty note
// must stay behind the row whose comment it shares. Limits repeated in a note are plain text and
// must be changed along with the numbers.
const Key kKeys[] = {
    {"window_scale", integer(&PlatformSettings::windowScale, 1, 8),
     "The window shows the 640 x 480 screen scaled by this whole factor (1 to 8)."},
    {"xms_kb", integer(&PlatformSettings::xmsKilobytes, 0, 1 << 22),
     "Extended memory, in kilobytes (0: none at all)."},
    {"conventional_kb", integer(&PlatformSettings::conventionalKilobytes, 0, 640),
     "The largest free block of conventional memory, in kilobytes (the station needs 120)."},
    {"on_air", choice(&PlatformSettings::onAir, {"standard", "original"}),
     "standard: meet today's stations on the air; original: the station's own behaviour."},
    {"robot_levels", choice(&PlatformSettings::robotLevels, {"auto", "full", "studio"}),
     "Robot colour levels: auto (sent full, received as the signal shows), full or studio (16-235)."},
    {"clock_correction_ppm", decimal(&PlatformSettings::clockCorrectionPpm, -5000.0, 5000.0),
     "Audio time to timer counts: counts = seconds x 2,386,360 x (1 + ppm / 1,000,000)."},
    {"vbe_signature", signature(), "The emulated video card: its BIOS signature (none: no VESA BIOS)."},
    {"vbe_modes", modeList(), "The card's modes, in its order (none: an empty list)."},
    {"vbe_bits_110", integer(&PlatformSettings::vbeBits110, 1, 32), "Bits per pixel of mode 0x110."},
    {"vbe_bits_111", integer(&PlatformSettings::vbeBits111, 1, 32), "Bits per pixel of mode 0x111."},
    {"vbe_bits_112", integer(&PlatformSettings::vbeBits112, 1, 32), "Bits per pixel of mode 0x112 (24 or 32)."},
    {"vbe_window_a", integer(&PlatformSettings::vbeWindowA, 0, 255),
     "Memory window A: bit 0 exists, bit 1 readable, bit 2 writable."},
    {"vbe_window_b", integer(&PlatformSettings::vbeWindowB, 0, 255), "Memory window B, the same bits."},
    {"vbe_segment_a", integer(&PlatformSettings::vbeSegmentA, 0, 0xFFFF, Base::Hex), "Segment of window A."},
    {"vbe_segment_b", integer(&PlatformSettings::vbeSegmentB, 0, 0xFFFF, Base::Hex), "Segment of window B."},
    {"audio_input", choice(&PlatformSettings::audioInput, {"capture", "file", "none"}),
     "Receive from: capture (the sound card), file (audio_input_file at real time) or none."},
    {"audio_input_device", text(&PlatformSettings::audioInputDevice),
     "The capture device by name; empty: the system's default."},
    {"audio_input_file", text(&PlatformSettings::audioInputFile),
     "The recording for audio_input = file (WAV, FLAC, Ogg, MP3)."},
    {"input_filter_low_hz", filterValue(&ComparatorSettings::lowHz, 300.0, 1500.0),
     "Lower edge of the band-pass in front of the receiver, in Hz (300 to 1500)."},
    {"input_filter_high_hz", filterValue(&ComparatorSettings::highHz, 2000.0, 4000.0),
     "Upper edge of the band-pass, in Hz (2000 to 4000)."},
    {"input_hysteresis", filterValue(&ComparatorSettings::hysteresis, 0.0, 0.9),
     "Comparator hysteresis, a fraction of the signal's mean magnitude (0 to 0.9)."},
    {"audio_output", choice(&PlatformSettings::audioOutput, {"playback", "file", "none"}),
     "Transmit into: playback (the sound card), file (audio_output_file) or none."},
    {"audio_output_device", text(&PlatformSettings::audioOutputDevice),
     "The playback device by name; empty: the system's default."},
    {"audio_output_file", text(&PlatformSettings::audioOutputFile),
     "The WAV file for audio_output = file, written anew for every transmission."},
    {"audio_output_rate", integer(&PlatformSettings::audioOutputRate, 8000, 192000),
     "Samples a second of the playback or the file (8000 to 192000)."},
    {"serial_com1", serialDevice(0),
     "Serial devices for COM_1 to COM_8 (e.g. /dev/ttyUSB0): the radio port's RTS keys the transmitter."},
    {"serial_com2", serialDevice(1), ""},
    {"serial_com3", serialDevice(2), ""},
    {"serial_com4", serialDevice(3), ""},
    {"serial_com5", serialDevice(4), ""},
    {"serial_com6", serialDevice(5), ""},
    {"serial_com7", serialDevice(6), ""},
    {"serial_com8", serialDevice(7), ""},
    {"ptt", choice(&PlatformSettings::ptt, {"serial", "hamlib"}),
     "What keys the radio: serial (RTS of the radio port's serial_comN) or hamlib (CAT control)."},
    {"hamlib_model", integer(&PlatformSettings::hamlibModel, 1, 99999),
     "The rig model for ptt = hamlib (rigctl --list); 2: a rigctld at hamlib_device."},
    {"hamlib_device", text(&PlatformSettings::hamlibDevice),
     "The rig's CAT serial device (e.g. /dev/ttyUSB0), or host:port of a rigctld for model 2."},
    {"hamlib_speed", integer(&PlatformSettings::hamlibSpeed, 0, 1000000),
     "Serial speed of the CAT port, bits a second; 0: the rig model's own."},
    {"video_camera", choice(&PlatformSettings::videoCamera, {"none", "file", "v4l2"}),
     "What feeds the VD-720 video digitiser: none, file (video_camera_file) or v4l2."},
    {"video_camera_file", text(&PlatformSettings::videoCameraFile), "The picture file that stands for the camera."},
    {"video_camera_device", text(&PlatformSettings::videoCameraDevice), "The V4L2 camera device."},
    {"drive_a", driveFolder(0), "Folders standing for drive letters A: to Z: (C: is always the root /); empty: none."},
    {"drive_b", driveFolder(1), ""},
    {"drive_d", driveFolder(3), ""},
    {"drive_e", driveFolder(4), ""},
    {"drive_f", driveFolder(5), ""},
    {"drive_g", driveFolder(6), ""},
    {"drive_h", driveFolder(7), ""},
    {"drive_i", driveFolder(8), ""},
    {"drive_j", driveFolder(9), ""},
    {"drive_k", driveFolder(10), ""},
    {"drive_l", driveFolder(11), ""},
    {"drive_m", driveFolder(12), ""},
    {"drive_n", driveFolder(13), ""},
    {"drive_o", driveFolder(14), ""},
    {"drive_p", driveFolder(15), ""},
    {"drive_q", driveFolder(16), ""},
    {"drive_r", driveFolder(17), ""},
    {"drive_s", driveFolder(18), ""},
    {"drive_t", driveFolder(19), ""},
    {"drive_u", driveFolder(20), ""},
    {"drive_v", driveFolder(21), ""},
    {"drive_w", driveFolder(22), ""},
    {"drive_x", driveFolder(23), ""},
    {"drive_y", driveFolder(24), ""},
    {"drive_z", driveFolder(25), ""},
    {"rx_autosave", choice(&PlatformSettings::rxAutosave, {"on", "off"}),
     "With on_air = standard: every received picture saved as a PNG when it ends (on or off)."},
    {"rx_autosave_folder", folder(&PlatformSettings::rxAutosaveFolder),
     "The folder of the received pictures and their log, received.csv (relative: in the station folder)."},
    {"current_further_mode", text(&PlatformSettings::currentFurtherMode),
     "With on_air = standard: the current mode when it is a PD mode (PD120), kept by the station; empty: mode_def.cfg's."},
    {"further_mode_timing", text(&PlatformSettings::furtherModeTiming),
     "With on_air = standard: the PD modes' clock calibration (mode, pixel time, stretch column; ...), kept by the station."},
};

// Names in lower case, as looked up, with repeats kept. Cleared at the start of each read.
std::vector<std::string> unknownKeys;

// Compares exactly, so a caller with text from a file lowers it first. The result points into the
// static table and stays valid; null means no such key.
const Key* findKey(const std::string& name) {
  auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return name == k.name; });
  return key == std::end(kKeys) ? nullptr : key;
}

}  // namespace

PlatformSettings& platformSettings() { return settings; }

const std::vector<std::string>& unknownSettingsKeys() { return unknownKeys; }

std::string setPlatformSetting(PlatformSettings& s, const std::string& key, const std::string& value) {
  const Key* k = findKey(key);
  if (!k) return "unknown key \"" + key + "\"";
  // The reader works on a copy, and `s` is assigned only when no reason comes back. `key` and
  // `value` are used as given: unlike the file reader, this neither trims nor lowers them.
  PlatformSettings changed = s;
  std::string why = k->kind.read(changed, value);
  if (why.empty()) s = changed;
  return why;
}

int readPlatformSettings(std::istream& in, const std::string& source, std::ostream& errors) {
  settings = PlatformSettings{};
  unknownKeys.clear();
  int bad = 0;
  std::string line;
  // Counts blank and comment lines too, so the number in a message matches the line in an editor.
  for (int number = 1; std::getline(in, line); ++number) {
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 byte-order mark
    std::string text = trim(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    // A line reports at most once, as the first two uses are followed by `continue` and the third
    // ends the loop body. The count returned is therefore the number of bad lines.
    auto report = [&](const std::string& why) {
      errors << source << ":" << number << ": " << why << "\n";
      ++bad;
    };
    // Only the first "=" separates, so a value such as a path may contain more of them. A "#"
    // after the value belongs to the value: "ptt = serial # x" is refused by the choice reader.
    auto eq = text.find('=');
    if (eq == std::string::npos) {
      report("expected \"key = value\"");
      continue;
    }
    std::string name = trim(text.substr(0, eq));
    std::string value = trim(text.substr(eq + 1));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const Key* key = findKey(name);
    if (!key) {
      report("unknown key \"" + name + "\"");
      unknownKeys.push_back(name);
      continue;
    }
    // Applied in file order, so when a key stands twice with good values the later line wins.
    std::string why = key->kind.read(settings, value);
    if (!why.empty()) report(name + ": " + why + "; keeping the default");
  }
  return bad;
}

namespace {

// Recordings and WAV files named relative to the station's folder stay there while the file
// screens work in other folders.
void anchorFilePaths() {
  for (std::string* file : {&settings.audioInputFile, &settings.audioOutputFile, &settings.rxAutosaveFolder}) {
    std::error_code ec;
    if (!file->empty() && (*file)[0] != '/') {
      // Resolved against the current folder: with /home/station current, "TX.WAV" becomes
      // "/home/station/TX.WAV". If that folder cannot be determined, the path stays relative.
      // Empty paths are skipped because they mean that no file is named.
      const std::filesystem::path anchored = std::filesystem::absolute(*file, ec);
      if (!ec) *file = anchored.string();
    }
  }
}

}  // namespace

namespace {
std::string loadedPath;
}

const std::string& loadedSettingsPath() { return loadedPath; }

int loadPlatformSettings(const std::string& path) {
  std::error_code ec;
  // Recorded before reading, so the path is known even when the file is missing or too large.
  loadedPath = std::filesystem::absolute(path, ec).string();
  unknownKeys.clear();
  // Read only from a regular file (a FIFO would block, a link to a device never end) of a size a
  // settings file can have.
  const auto text = readFileStart(path, kMaxSettingsFileBytes + 1);
  int bad = 0;
  // Needed here as well as in readPlatformSettings, which is not called when the file cannot be
  // read or is too large. Both cases return 0, as no line was judged.
  settings = PlatformSettings{};
  if (text && text->size() > kMaxSettingsFileBytes) {
    std::cerr << "quelm: " << path << " is larger than " << (kMaxSettingsFileBytes >> 20)
              << " MB and is not read; the defaults are used\n";
  } else if (text) {
    std::istringstream in(std::string(text->begin(), text->end()));
    bad = readPlatformSettings(in, path, std::cerr);
  }
  // Runs after every outcome, because the defaults hold relative paths too ("TX.WAV" and
  // "received").
  anchorFilePaths();
  return bad;
}

void writePlatformSettings(std::ostream& out, const PlatformSettings& s) {
  out << "# QUELM.INI: how this machine stands in for the station's PC (docs/QUELM.INI.md).\n"
         "# One \"key = value\" a line; '#' or ';' starts a comment line. Keys are not case-sensitive.\n";
  for (const Key& key : kKeys) {
    if (*key.note) out << "\n# " << key.note << "\n";
    // Values are written without being checked. Empty ones end the line right after "=", with no
    // trailing space, and read back as empty text.
    const std::string value = key.kind.show(s);
    out << key.name << " =" << (value.empty() ? "" : " ") << value << "\n";
  }
}

// Works on the text and never consults the key table, so neither the key nor the value is checked.
// `key` must be in lower case, because the names found in the file are lowered before the
// comparison.
bool updateSettingsKey(const std::string& path, const std::string& key, const std::string& value, std::string& error) {
  // Binary mode leaves the bytes of the other lines alone, including any carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read \"" + path + "\"";
    return false;
  }
  const std::string setting = key + " =" + (value.empty() ? "" : " ") + value;
  std::string text, line;
  bool replaced = false;
  while (std::getline(in, line)) {
    std::string t = trim(line);
    const auto eq = t.find('=');
    // A commented-out line such as "# ptt = serial" does not count as setting the key, so the new
    // setting is then added at the end.
    if (!replaced && !t.empty() && t[0] != '#' && t[0] != ';' && eq != std::string::npos) {
      std::string name = trim(t.substr(0, eq));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name == key) {
        line = setting;
        replaced = true;
      }
    }
    // Every line gets its newline back, even a last one that had none, so an added setting starts
    // on a line of its own.
    text += line + "\n";
  }
  if (!replaced) text += setting + "\n";
  ReplacingFileWriter out(path);
  // commit() is reached only when write() has succeeded, so an incomplete text is not put in the
  // file's place.
  if (out.write(text.data(), text.size()) && out.commit()) return true;
  error = "cannot write \"" + path + "\"";
  return false;
}

bool createSettingsFile(const std::string& path, const PlatformSettings& s, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An existing file counts as success, and nothing is written.
  if (fs::exists(path, ec)) return true;
  // Stands in the same folder as the target, since a hard link cannot cross file systems.
  const std::string part = path + ".part";
  std::ostringstream text;
  writePlatformSettings(text, s);
  const std::string bytes = text.str();
  DosFile out = DosFile::createTemporary(part);  // never through a link placed at that name
  // close() is checked as well, because some write errors show only then. On failure the partial
  // file is removed and `path` has not been touched.
  if (!out.write(bytes.data(), bytes.size()) || !out.close()) {
    error = "cannot write \"" + part + "\"";
    fs::remove(part, ec);
    return false;
  }
  // A hard link never replaces a file that appeared meanwhile.
  fs::create_hard_link(part, path, ec);
  // A failed link still counts as success if the file is there now, for example when another
  // process created it after the first check.
  const bool made = !ec || fs::exists(path);
  if (!made) error = "cannot write \"" + path + "\": " + ec.message();
  // Removes only the temporary name; after a successful link the contents remain under `path`. It
  // comes after the message above because it overwrites `ec`.
  fs::remove(part, ec);
  return made;
}

}  // namespace quelm::platform
