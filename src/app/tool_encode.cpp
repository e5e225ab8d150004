// quelm-tool encode: a picture fitted into the TX window as the load screen fits it (in a mode of
// its own size: fitted at that size), and sent as the station sends it (header label, VIS header, the mode's tone schedule and timing) into a
// WAV file.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/station_folder.h"
#include "app/tool_commands.h"
#include "core/mode_records.h"
#include "core/station_config.h"
#include "files/imaging.h"
#include "files/picture_loader.h"
#include "gfx/screen_geometry.h"
#include "gfx/vesa_setup.h"
#include "modes/further_modes.h"
#include "modes/mode_clock.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "platform/display_window.h"
#include "platform/settings.h"
#include "platform/tone_output.h"
#include "platform/virtual_counter.h"
#include "tx/full_picture.h"
#include "tx/transmit.h"
#include "tx/transmitter_state.h"

namespace quelm {

namespace {

constexpr const char* kUsage =
    "usage: quelm-tool encode PICTURE -m MODE -o OUT.wav [--rate R] [--header TEXT | --no-header]\n";

constexpr const char* kOptions =
    "  PICTURE        BMP, TIFF, PCX, JPEG, TGA, CMP (WebP) or PNG, fitted into the TX window as the\n"
    "                 load screen fits it\n"
    "  -m MODE        the mode, by number or short name (see quelm-tool modes)\n"
    "  -o OUT.wav     the WAV file written: the transmission, VIS header first\n"
    "  --rate R       samples a second, 8000 to 192000 (default 48000)\n"
    "  --header TEXT  the header label's text in place of the callsign of mode_def.cfg (1 to 8\n"
    "                 characters, as the callsign field holds)\n"
    "  --no-header    no header label: the picture is sent as it is\n"
    "exit codes: 0 written, 1 the file could not be written, 2 bad arguments or picture\n";

// The callsign field holds 8 characters and its zero byte.
constexpr std::size_t kLongestHeader = 8;

// Returns the exit code for bad arguments, so a caller can report and leave in one statement.
int usageError(const std::string& why) {
  std::fprintf(stderr, "quelm-tool encode: %s\n%s", why.c_str(), kUsage);
  return 2;
}

constexpr const char* kReadableFormats = "encode reads BMP, TIFF, PCX, JPEG, TGA, CMP (WebP) and PNG pictures";

// Completes the message `cannot read "FILE": ...` for a result below 1 from either picture loader;
// codes without a case of their own get the general text.
std::string imageErrorText(int code) {
  switch (code) {
    case kImageErrorOpen: return "it cannot be opened";
    case kImageErrorUnknownFormat: return std::string("it is not a picture file (") + kReadableFormats + ")";
    case kImageErrorDamaged: return "the file is damaged";
    case kImageErrorTooLarge: return "the picture is too large";
    case kImageErrorNoMemory: return "out of memory";
    case kImageErrorUnsupported: return std::string("its format is not supported (") + kReadableFormats + ")";
    default: return "it cannot be read";
  }
}

// A mode of its own size sends the picture file fitted at that size (area averaging, its aspect
// not kept), as RGB.
int loadFullPicture(const std::string& path, int mode) {
  Bitmap bitmap;
  DescribeBitmap(bitmap, modePictureWidth(mode), modePictureHeight(mode), 24);
  // Results below 1 are error codes here and in LoadImageFile; they go back unchanged for
  // imageErrorText to put into words.
  if (const int r = AllocateBitmap(bitmap); r < 1) return r;
  // Three bytes a pixel with no padding between rows: 320 x 256 pixels would take 245760 bytes.
  std::vector<uint8_t> rgb(static_cast<std::size_t>(bitmap.width * bitmap.height * 3));
  const int format = ImageInfo(path).format;
  // The buffer is filled so that its first row is the top one. For a format that delivers the
  // bottom row first, a picture 256 rows high starts at row 255 and steps down to 0.
  int row = RowsBottomFirst(format) ? bitmap.height - 1 : 0;
  const int step = RowsBottomFirst(format) ? -1 : 1;
  // Rows may come in several batches; `row` is captured by reference, so each batch goes on where
  // the last one stopped.
  const int r = LoadImageFile(
      path, bitmap,
      [&](const uint8_t* rows, int count, int stride) {
        for (int k = 0; k < count; ++k, row += step) {
          // Source rows lie `stride` bytes apart, which need not equal width * 3, while the rows
          // of the output follow each other directly.
          const uint8_t* in = rows + k * stride;
          uint8_t* out = &rgb[static_cast<std::size_t>(row * bitmap.width * 3)];
          // Swaps the first and third byte of each pixel, turning blue-first input into RGB.
          for (int x = 0; x < bitmap.width; ++x) out[3 * x] = in[3 * x + 2], out[3 * x + 1] = in[3 * x + 1], out[3 * x + 2] = in[3 * x];
        }
        return 1;
      },
      24);
  if (r < 1) return r;
  // The buffer is moved out, and only after a complete load, so a failed one leaves the transmit
  // picture untouched.
  setFullTransmitPicture(std::move(rgb), bitmap.width, bitmap.height);
  return 1;
}

}  // namespace

// The order matters: arguments are checked first, then settings and configuration are put in
// place, then the screen mode is set for the picture to be fitted, and only then is it loaded and
// sent.
int runEncodeCommand(std::span<char*> args) {
  // The modes -m may name are those of the present setting (on_air).
  platform::loadPlatformSettings();
  std::string picture, output;
  std::optional<std::string> header;
  bool noHeader = false;
  int mode = -1, rate = 48000;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string a = args[i];
    if (a == "--help" || a == "-h") {
      std::printf("%s%s", kUsage, kOptions);
      return 0;
    }
    if ((a == "-m" || a == "-o" || a == "--rate" || a == "--header") && i + 1 >= args.size())
      return usageError(a + " needs a value");
    if (a == "--header") {
      header = args[++i];
      if (header->empty() || header->size() > kLongestHeader)
        return usageError("--header takes 1 to 8 characters (the callsign field of the label)");
    } else if (a == "--no-header") {
      noHeader = true;
    } else if (a == "-m") {
      mode = parseModeArgument(args[++i]);
      if (mode < 0) return usageError(std::string("unknown mode \"") + args[i] + "\" (see quelm-tool modes)");
    } else if (a == "-o") {
      output = commandLinePath(args[++i]);
    } else if (a == "--rate") {
      if (!parseIntegerArgument(args[++i], 8000, 192000, rate))
        return usageError("the rate must be 8000 to 192000 samples a second");
    } else if (!a.empty() && a[0] == '-') {
      // An empty argument is no option and passes on to the picture branch, where it leaves
      // `picture` empty and so ends in "no picture given". A lone "-" is refused, since encode
      // does not read standard input.
      return usageError("unknown option " + a);
    } else if (picture.empty()) {
      picture = commandLinePath(a);
    } else {
      return usageError("more than one picture given");
    }
  }
  if (picture.empty()) return usageError("no picture given");
  if (mode < 0) return usageError("no mode given (-m)");
  if (output.empty()) return usageError("no output file given (-o)");
  if (header && noHeader) return usageError("either --header or --no-header, not both");

  // A reference to the shared settings: the changes below send this run's sound into the file,
  // whatever QUELM.INI chose. They must come after loadPlatformSettings above.
  platform::PlatformSettings& settings = platform::platformSettings();
  settings.audioOutput = "file";
  settings.audioOutputFile = output;
  settings.audioOutputRate = rate;
  settings.serialDevices = {};  // a file is made: no radio is keyed
  loadConfig();
  copyOutConfig();
  WorkingConfig& config = workingConfig();
  config.callsign = configRecord().callsign;
  if (header) {
    // Cleared first because string::copy writes no ending zero: "TEST" fills four bytes and the
    // rest stay zero, and a text of eight characters still has the field's zero byte after it.
    config.callsign = {};
    header->copy(config.callsign.data(), kLongestHeader);
  }
  transmitter().control.headerLabel = !noHeader;
  config.currentMode = static_cast<uint16_t>(mode);
  // The tone must reach the file even where the station's modulator is set to "OFF".
  if (!(config.stationFlags & (kFlagSpeaker | kFlagTxd))) config.stationFlags |= kFlagSpeaker;

  platform::useHeadlessDisplay();
  // The TX window needs a screen mode even without a visible display, so one is set before any
  // picture is loaded. A mode number below 3 counts as none found.
  const uint16_t screenMode = DetectVesa();
  if (screenMode < 3 || SetVesaMode(screenMode) != 0) {
    std::fprintf(stderr, "quelm-tool encode: the emulated video card offers no usable screen mode (see QUELM.INI)\n");
    return 2;
  }
  RegisterFilters();
  // A further mode loads the file at the mode's own size into the full transmit picture; the other
  // modes go through the TX window. Both report failure as a result below 1.
  if (const int r = isFurtherMode(mode) ? loadFullPicture(picture, mode) : loadPicture(picture.c_str(), nullptr, kTxWindowX).result;
      r < 1) {
    std::fprintf(stderr, "quelm-tool encode: cannot read \"%s\": %s\n", picture.c_str(), imageErrorText(r).c_str());
    return 2;
  }

  // The length is measured on the virtual counter, not in real time, as the counts that pass
  // during transmit().
  const uint64_t start = platform::virtualCounter().now;
  transmit();
  if (!platform::toneOutput().error.empty()) {
    std::fprintf(stderr, "quelm-tool encode: \"%s\" was not written\n", output.c_str());
    return 1;
  }
  // The count rate is corrected by the mode's clock deviation: at +100 ppm, counts worth 100 s at
  // the nominal rate are shown as about 99.99 s.
  const double ppm = modeClockCorrectionPpm(mode, ClockDirection::Send, stationClock(settings));
  const double seconds =
      static_cast<double>(platform::virtualCounter().now - start) / (platform::kCountsPerSecond * (1 + ppm * 1e-6));
  std::printf("%-7s %s  %.1f s  %s\n", modeShortName(mode), modeName(mode), seconds, output.c_str());
  // Not a failure: the file with the header was written, so the note goes to stderr and the exit
  // code stays 0.
  if (modeDescriptor(mode).scanType == kScanNoPicture)
    std::fprintf(stderr, "quelm-tool encode: %s sends only its VIS header; the picture is not sent\n",
                 modeShortName(mode));
  return 0;
}

}  // namespace quelm
