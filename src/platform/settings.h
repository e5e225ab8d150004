// The platform settings file QUELM.INI: how the station's PC is stood in for on this machine
// (audio, clock correction, serial devices, drives, window, memory, video card).
//
// One "key = value" a line; blank lines and lines starting with '#' or ';' are ignored.
// A missing file, or one that is not a regular file of at most 1 MB, means the defaults; a line
// that cannot be used is reported on standard error with its line number, and its key keeps its
// default.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/edge_generator.h"

namespace quelm::platform {

inline constexpr const char* kSettingsFileName = "QUELM.INI";
// A larger settings file is not one: it is not read.
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;
// The clock correction that fits Martin M1, Scottie S1 and Robot 36 of the default mode table
// alike: the common value.
inline constexpr double kDefaultClockCorrectionPpm = 144.5;

struct PlatformSettings {
  // Desktop window: the 640 x 480 screen scaled by this whole factor.
  int windowScale = 2;
  // Extended-memory block store capacity in kilobytes.
  int xmsKilobytes = 16384;
  // Largest free block of conventional memory the emulated PC reports, in kilobytes.
  int conventionalKilobytes = 592;

  // The emulated VESA card: what its BIOS reports to the mode choice.
  std::string vbeSignature = "VESA";  // empty: no VESA BIOS at all
  std::vector<uint16_t> vbeModes = {0x110, 0x111, 0x112};
  int vbeBits110 = 15;
  int vbeBits111 = 16;
  int vbeBits112 = 32;
  int vbeWindowA = 7;  // attributes: bit 0 exists, bit 1 readable, bit 2 writable
  int vbeWindowB = 0;
  int vbeSegmentA = 0xA000;
  int vbeSegmentB = 0xA000;

  // "standard" meets today's stations (each mode on its published timing, continuous-phase
  // tones, standard line structures, the better demodulator); "original" keeps the station's
  // own behaviour everywhere.
  std::string onAir = "standard";
  // Audio time to timer counts: counts = seconds x 2,386,360 x (1 + ppm / 1e6).
  double clockCorrectionPpm = kDefaultClockCorrectionPpm;
  // Receive input: "capture" (a sound-card capture device), "file" (a recording played in at
  // real time) or "none".
  std::string audioInput = "capture";
  std::string audioInputDevice;  // capture device name; empty: the system default
  std::string audioInputFile;    // the recording for audioInput "file"
  // Levels of the Robot colour modes, sent and received: "full" (luminance and colour
  // differences over 0 to 255), "studio" (luminance 16 to 235, colour differences 16 to 240
  // around 128) or "auto" (sent in full range, received in the levels the signal shows).
  std::string robotLevels = "auto";
  // The band-pass and comparator in front of the receiver.
  ComparatorSettings inputFilter{};
  // Transmit output: "playback" (a sound-card playback device, paced to real time), "file" (a
  // WAV file, written anew for every transmission) or "none".
  std::string audioOutput = "playback";
  std::string audioOutputDevice;  // playback device name; empty: the system default
  std::string audioOutputFile = "TX.WAV";
  int audioOutputRate = 48000;  // samples a second of the playback or the file
  // Serial devices standing for the ports COM_1 to COM_8: the RTS and DTR lines of the radio
  // interface's port go to its device (empty: none).
  std::array<std::string, 8> serialDevices{};
  // What keys the radio: "serial" (RTS of the radio port's serial device) or "hamlib" (the rig's
  // CAT control: a rig model on a serial device, or model 2, a rigctld at host:port).
  std::string ptt = "serial";
  int hamlibModel = 2;
  std::string hamlibDevice = "localhost:4532";
  int hamlibSpeed = 0;  // serial speed of the CAT port; 0: the rig model's own
  // What feeds the VD-720 video digitiser: "none" (the card gives no syncs), "file" (a picture
  // file as a camera that always shows it) or "v4l2" (a camera through libv4l2).
  std::string videoCamera = "none";
  std::string videoCameraFile;
  std::string videoCameraDevice = "/dev/video0";
  // Folders standing for the drive letters A: to Z: (index 0 is A:); C: is always the root "/".
  std::array<std::string, 26> driveFolders{};
  // With on_air "standard": every received picture saved as it ends ("on" or "off"), into this
  // folder (relative: in the station folder) with a log of them.
  std::string rxAutosave = "on";
  std::string rxAutosaveFolder = "received";
  // With on_air "standard": the current mode when it is one of the modes beyond the station's 27
  // (its short name, PD120), which mode_def.cfg cannot hold; empty: the mode of mode_def.cfg.
  std::string currentFurtherMode;
  // With on_air "standard": the clock calibration of those modes ("PD120 453 380; ..."), which
  // mode_def.cfg cannot hold either; empty: their table's timing.
  std::string furtherModeTiming;

  bool operator==(const PlatformSettings&) const = default;
};

PlatformSettings& platformSettings();

// Whether on_air is "standard".
inline bool onAirStandard(const PlatformSettings& s) { return s.onAir == "standard"; }

// Reads the settings from a stream or a file, starting from the defaults. `source` names the
// input in messages. Returns the number of bad lines.
int readPlatformSettings(std::istream& in, const std::string& source, std::ostream& errors);
int loadPlatformSettings(const std::string& path = kSettingsFileName);
// The settings file read last, as an absolute path (the file screens change the current folder).
const std::string& loadedSettingsPath();

// Sets one key in `s` as a line of the file would; what is wrong with it (an unknown key, a bad
// value) when it cannot, and `s` is kept.
std::string setPlatformSetting(PlatformSettings& s, const std::string& key, const std::string& value);
// The unknown keys of the file read last, in the order they stand.
const std::vector<std::string>& unknownSettingsKeys();

// Sets `key` to `value` in the settings file at `path`, which must exist: its line is replaced
// (the first that sets it), or added at the end; every other line stays as it is. The file is
// replaced only when completely written. False, with `error`, when it could not be.
bool updateSettingsKey(const std::string& path, const std::string& key, const std::string& value, std::string& error);

// Writes every key with its value in `s`, each under a comment saying what it does.
void writePlatformSettings(std::ostream& out, const PlatformSettings& s);
// Writes `s` as a settings file at `path` unless a file of that name exists, which is kept as
// it is. False, with the reason in `error`, when it cannot be written.
bool createSettingsFile(const std::string& path, const PlatformSettings& s, std::string& error);

}  // namespace quelm::platform
