// quelm-tool decode: runs the receiver over a recording as fast as it goes and writes every
// received picture as a PNG.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/tool_commands.h"
#include "core/station_config.h"
#include "gfx/display_info.h"
#include "modes/mode_short_names.h"
#include "modes/mode_table.h"
#include "platform/recording_source.h"
#include "platform/settings.h"
#include "rx/headless_reception.h"
#include "rx/picture_png.h"

namespace quelm {

namespace {

constexpr const char* kUsage = "usage: quelm-tool decode RECORDING [-o DIR] [--mode MODE] [--no-vis] [--min-rows N]\n";

int usageError(const std::string& why) {
  std::fprintf(stderr, "quelm-tool decode: %s\n%s", why.c_str(), kUsage);
  return 2;
}

}  // namespace

int runDecodeCommand(std::span<char*> args) {
  std::string recording, directory = ".";
  int mode = -1;
  int minRows = kKeptPictureRows + 1;
  bool noVis = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string a = args[i];
    if ((a == "-o" || a == "--mode" || a == "--min-rows") && i + 1 >= args.size())
      return usageError(a + " needs a value");
    if (a == "-o") {
      directory = args[++i];
    } else if (a == "--mode") {
      mode = parseModeArgument(args[++i]);
      if (mode < 0) return usageError(std::string("unknown mode \"") + args[i] + "\" (see quelm-tool modes)");
    } else if (a == "--min-rows") {
      if (!parseIntegerArgument(args[++i], 1, kPictureHeight, minRows))
        return usageError("--min-rows takes a number of rows from 1 to 256");
    } else if (a == "--no-vis") {
      noVis = true;
    } else if (!a.empty() && a[0] == '-') {
      return usageError("unknown option " + a);
    } else if (recording.empty()) {
      recording = a;
    } else {
      return usageError("more than one recording given");
    }
  }
  if (recording.empty()) return usageError("no recording given");

  platform::loadPlatformSettings();
  loadConfig();
  copyOutConfig();
  WorkingConfig& config = workingConfig();
  if (mode >= 0) config.currentMode = static_cast<uint16_t>(mode);
  if (noVis) config.stationFlags &= static_cast<uint16_t>(~kFlagVisSwitch);

  std::string error;
  auto source = platform::RecordingSource::open(recording, error);
  if (!source) {
    std::fprintf(stderr, "quelm-tool decode: cannot read \"%s\": %s\n", recording.c_str(), error.c_str());
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (!std::filesystem::is_directory(directory)) {
    std::fprintf(stderr, "quelm-tool decode: cannot make the folder \"%s\": %s\n", directory.c_str(), ec.message().c_str());
    return 2;
  }

  displayInfo() = DisplayInfo{};
  displayInfo().vesaMode = kVesaMode24Bit;
  displayInfo().bytesPerPixel = 4;
  const HeadlessReception settings = headlessReceptionFor(platform::platformSettings());
  // Each picture is written as soon as it ends, so a long recording needs little memory and a
  // run stopped early keeps what it has received.
  int number = 0;
  bool written = true;
  PictureCollector collector(minRows);
  collector.handOver([&](const ReceivedPicture& picture) {
    if (!written) return;
    char name[32];
    std::snprintf(name, sizeof name, "rx_%03d.png", ++number);
    const std::string path = (std::filesystem::path(directory) / name).string();
    if (!writePicturePng(picture, path, error)) {
      std::fprintf(stderr, "quelm-tool decode: cannot write \"%s\": %s\n", path.c_str(), error.c_str());
      written = false;
      return;
    }
    // The receiver that follows the signal tells how far off the radio was tuned.
    char offset[24] = "";
    if (settings.followSignal) std::snprintf(offset, sizeof offset, "%+5.0f Hz  ", picture.offsetHz);
    std::printf("%-7s %s  %3d rows  %s%s\n", modeShortName(picture.mode), modeName(picture.mode), picture.rows, offset,
                path.c_str());
    std::fflush(stdout);
  });
  const std::string damage = receiveHeadless(std::move(source), settings, collector);
  if (!written) return 1;
  if (!damage.empty()) {
    std::fprintf(stderr, "quelm-tool decode: \"%s\": %s; the %d picture(s) received before it are written\n",
                 recording.c_str(), damage.c_str(), number);
    return 1;
  }
  if (number == 0) {
    std::fprintf(stderr, "quelm-tool decode: no picture of %d rows or more found in \"%s\" (see --min-rows)\n", minRows,
                 recording.c_str());
    return 1;
  }
  return 0;
}

}  // namespace quelm
