// quelm-tool decode: runs the receiver over recordings as fast as it goes (or over standard
// input, or the sound card live) and writes every received picture as a PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/decode_input.h"
#include "app/decode_names.h"
#include "app/process_pool.h"
#include "app/station_folder.h"
#include "app/tool_commands.h"
#include "core/station_config.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "platform/recording_source.h"
#include "platform/settings.h"
#include "rx/headless_reception.h"
#include "rx/picture_png.h"
#include "rx/row_format.h"

namespace quelm {

namespace {

// Printed after the reason on a usage error, and ahead of kOptions for --help.
constexpr const char* kUsage =
    "usage: quelm-tool decode RECORDING... [-o DIR] [--names number|offset] [-j N] [--mode MODE] [--no-vis] "
    "[--min-rows N]\n"
    "       quelm-tool decode - [--raw --rate R] [-o DIR] [--names number|offset] [--mode MODE] [--no-vis] "
    "[--min-rows N]\n"
    "       quelm-tool decode --live [--device NAME] [--seconds N] [-o DIR] [--names number|offset] [--mode MODE] "
    "[--no-vis] [--min-rows N]\n";

constexpr const char* kOptions =
    "  RECORDING...  WAV, FLAC, Ogg, MP3 or another file libsndfile reads, at 8000 samples a second\n"
    "                or more: received as fast as it goes, every picture written as a PNG\n"
    "  -             standard input: a WAV stream, or with --raw --rate R signed 16-bit mono samples\n"
    "  --live        the sound card (--device NAME, else the default capture device), received until\n"
    "                Ctrl-C or for --seconds N; the picture in progress is finished\n"
    "  -o DIR        the folder for the pictures, made when missing (default: the station folder)\n"
    "  --names number|offset\n"
    "                rx_001.png, rx_002.png, ... after the folder's highest number (number, the\n"
    "                default), or the recording's name and the picture's place in it\n"
    "                (REC_0m12s_M1.png; offset); an existing file is never replaced\n"
    "  -j N          decode N recordings at a time\n"
    "  --mode MODE   the mode the receiver waits in, by number or short name (see quelm-tool\n"
    "                modes); default: the current mode of mode_def.cfg\n"
    "  --no-vis      VIS headers do not switch the mode\n"
    "  --min-rows N  keep the pictures of N rows and more, 1 to 256 (default 201, as the stack)\n"
    "exit codes: 0 pictures written, 1 none found, the recording damaged or a picture not\n"
    "written, 2 bad arguments or an unreadable recording\n";

int usageError(const std::string& why) {
  std::fprintf(stderr, "quelm-tool decode: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Filled by runDecodeCommand and only read by decodeRecording. A mode of -1 means that --mode was
// not given, and minRows starts one row above kKeptPictureRows because it names the smallest
// picture that is kept.
struct DecodeOptions {
  DecodeInput input;  // standard input or the sound card instead of recording files
  std::vector<std::string> recordings;
  std::string directory = ".";
  int mode = -1;
  int minRows = kKeptPictureRows + 1;
  bool noVis = false;
  PictureNaming naming = PictureNaming::Numbered;
  int jobs = 1;
};

// Receives one recording and writes its pictures; the exit code for it alone.
int decodeRecording(const DecodeOptions& options, const std::string& recording) {
  // Settings and configuration are loaded for each recording, and the command-line choices are put
  // on after that, so they have the last word over what was loaded.
  platform::loadPlatformSettings();
  loadConfig();
  copyOutConfig();
  WorkingConfig& config = workingConfig();
  if (options.mode >= 0) config.currentMode = static_cast<uint16_t>(options.mode);
  // The complement is worked out as an int and narrowed back to 16 bits; the other station flags
  // keep their values.
  if (options.noVis) config.stationFlags &= static_cast<uint16_t>(~kFlagVisSwitch);

  std::string error;
  // A copy, since the options serve every recording. For live input `recording` is just the
  // display name that runDecodeCommand added to the list; it goes into messages and picture names
  // and is not opened as a file.
  DecodeInput input = options.input;
  if (!input.live) input.recording = recording;
  auto source = openDecodeInput(input, error);
  if (!source) {
    std::fprintf(stderr, "quelm-tool decode: cannot read \"%s\": %s\n", recording.c_str(), error.c_str());
    return 2;
  }

  setRowFormat(PixelFormat::Bgrx32);
  const HeadlessReception settings = headlessReceptionFor(platform::platformSettings());
  // Each picture is written as soon as it ends, so a long recording needs little memory and a
  // run stopped early keeps what it has received.
  DecodeNames names(options.naming, options.directory, recording);
  // With several recordings, whose lines may come out mixed under -j, each line names its source;
  // with one the suffix stays empty.
  const std::string from = options.recordings.size() > 1 ? "  from " + recording : std::string();
  int number = 0;
  // The first failed write clears this. Reception still runs to its end, but later pictures are
  // dropped and the exit code is 1.
  bool written = true;
  PictureCollector collector(options.minRows);
  // The lambda works on the locals by reference, so names, error, number and written must outlive
  // the receiveHeadless call below, during which the pictures arrive.
  collector.handOver([&](const ReceivedPicture& picture) {
    if (!written) return;
    const std::string path = names.write(picture, error);
    if (path.empty()) {
      std::fprintf(stderr, "quelm-tool decode: cannot write %s\n", error.c_str());
      written = false;
      return;
    }
    ++number;
    // The receiver that follows the signal tells how far off the radio was tuned.
    char offset[24] = "";
    // Rounded as the station shows it, so a fraction below zero reads "+0", not "-0".
    if (settings.followSignal) std::snprintf(offset, sizeof offset, "%+5ld Hz  ", std::lround(picture.offsetHz));
    std::printf("%-7s %s  %3d rows  %s%s%s\n", modeShortName(picture.mode), modeName(picture.mode),
                receivedRows(picture), offset, path.c_str(), from.c_str());
    // Output into a pipe or file is buffered, so without the flush a long run would show nothing
    // for a long time, and a stopped one could lose lines for pictures already on disk.
    std::fflush(stdout);
  });
  // The source is given away here and must not be used afterwards. A failed write is checked
  // first, having already been reported; damage comes next and gives 1 even when pictures were
  // written; only an undamaged recording can be reported as holding none.
  const std::string damage = receiveHeadless(std::move(source), settings, collector);
  if (!written) return 1;
  if (!damage.empty()) {
    std::fprintf(stderr, "quelm-tool decode: \"%s\": %s; the %d picture(s) received before it are written\n",
                 recording.c_str(), damage.c_str(), number);
    return 1;
  }
  if (number == 0) {
    std::fprintf(stderr, "quelm-tool decode: no picture of %d rows or more found in \"%s\" (see --min-rows)\n",
                 options.minRows, recording.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Works in three stages: read all arguments, check the inputs as a whole, then make the folder and
// start the jobs. A bad argument therefore ends the run with code 2 before any recording is
// received.
int runDecodeCommand(std::span<char*> args) {
  // The modes --mode may name are those of the present setting (on_air).
  platform::loadPlatformSettings();
  DecodeOptions options;
  std::string why;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string a = args[i];
    if (a == "--help" || a == "-h") {
      std::printf("%s%s", kUsage, kOptions);
      return 0;
    }
    // The input options get the first look at each argument. True means the argument was one of
    // theirs, and a text in `why` then means that it was wrong.
    if (takeDecodeInputOption(args, i, options.input, why)) {
      if (!why.empty()) return usageError(why);
      continue;
    }
    // Checked once for all options that take a value, so the branches below can read args[++i]
    // without a bounds check of their own.
    if ((a == "-o" || a == "--mode" || a == "--min-rows" || a == "--names" || a == "-j") && i + 1 >= args.size())
      return usageError(a + " needs a value");
    if (a == "-o") {
      // The program may have moved into the station folder by now, so a relative path is taken
      // from the folder it was started in. The default "." is not converted and means the station
      // folder.
      options.directory = commandLinePath(args[++i]);
    } else if (a == "--mode") {
      options.mode = parseModeArgument(args[++i]);
      if (options.mode < 0) return usageError(std::string("unknown mode \"") + args[i] + "\" (see quelm-tool modes)");
    } else if (a == "--min-rows") {
      if (!parseIntegerArgument(args[++i], 1, kPictureHeight, options.minRows))
        return usageError("--min-rows takes a number of rows from 1 to 256");
    } else if (a == "--names") {
      const std::string naming = args[++i];
      if (naming != "number" && naming != "offset") return usageError("--names takes number or offset");
      options.naming = naming == "offset" ? PictureNaming::Offset : PictureNaming::Numbered;
    } else if (a == "-j") {
      if (!parseIntegerArgument(args[++i], 1, 256, options.jobs)) return usageError("-j takes a number of processes from 1 to 256");
    } else if (a == "--no-vis") {
      options.noVis = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // The length test lets a lone "-" through to the next branch, where it stands for standard
      // input.
      return usageError("unknown option " + a);
    } else {
      // "-" is kept as it is: commandLinePath could turn it into the path of a file named "-".
      options.recordings.push_back(a == "-" ? a : commandLinePath(a));
    }
  }
  // Standard input is the only input when it is one; the input checks go for every recording.
  if (options.recordings.size() > 1 &&
      std::find(options.recordings.begin(), options.recordings.end(), "-") != options.recordings.end())
    return usageError("standard input is the only input when it is one");
  // Runs at least once, so that --live, or a command line without any recording, is checked too,
  // then with an empty recording name.
  for (std::size_t r = 0; r < std::max<std::size_t>(options.recordings.size(), 1); ++r) {
    DecodeInput check = options.input;
    if (r < options.recordings.size()) check.recording = options.recordings[r];
    if (why = checkDecodeInput(check); !why.empty()) return usageError(why);
  }
  // Added only after the checks, so they see live input without a recording name; the entry gives
  // the job runner one job to do.
  if (options.input.live) options.recordings.push_back(decodeInputName(options.input));

  std::error_code ec;
  // The test below decides, not this call's result: a folder that already exists is as good as a
  // new one.
  std::filesystem::create_directories(options.directory, ec);
  if (!std::filesystem::is_directory(options.directory, ec)) {
    std::fprintf(stderr, "quelm-tool decode: cannot make the folder \"%s\": %s\n", options.directory.c_str(),
                 ec.message().c_str());
    return 2;
  }
  // The job index picks the recording. The options must stay unchanged from here on, since the
  // jobs refer to them rather than to copies.
  return runInProcesses(static_cast<int>(options.recordings.size()), options.jobs,
                        [&](int i) { return decodeRecording(options, options.recordings[static_cast<std::size_t>(i)]); });
}

}  // namespace quelm
