#include "files/auto_name.h"

#include <cstdio>

#include "core/station_config.h"
#include "gfx/text.h"

namespace quelm {

namespace {

std::array<char, 14> next{};

int configuredFormat() { return (workingConfig().stationFlags >> kSaveFormatShift) & 7; }
int configuredSaveOption() { return (workingConfig().stationFlags >> kSaveOptionShift) & 3; }

}  // namespace

const char* saveFormatExtension(int code) {
  static const char* const kExtensions[8] = {".JPG", ".JPG", ".JPG", ".CMP", ".CMP", ".CMP", ".BMP", ".TIF"};
  return kExtensions[code & 7];
}

std::array<char, 14> autoPictureName(uint16_t pictureCounter, int formatCode) {
  std::array<char, 14> name{};
  std::snprintf(name.data(), name.size(), "PIC_%04u%s", static_cast<unsigned>(pictureCounter),
                saveFormatExtension(formatCode));
  return name;
}

std::array<char, 14>& nextAutoName() { return next; }

void RefreshNextName() {
  next = autoPictureName(workingConfig().pictureCounter, configuredFormat());
  ShowNextName();
}

void ShowNextName() {
  textCursor() = {455, 160};
  DrawText(configuredSaveOption() != 0 ? next.data() : " NOSAVE PIC ", kMediumFont, 0);
}

}  // namespace quelm
