#include "files/auto_name.h"

#include <cstdio>

#include "core/station_config.h"
#include "files/file_screens.h"
#include "files/save_formats.h"
#include "gfx/text.h"

namespace quelm {

namespace {

// A counter beyond the four digits (from a configuration written elsewhere) starts again at 1.
void keepCounterInRange() {
  uint16_t& counter = workingConfig().pictureCounter;
  if (counter > kLastPictureNumber) counter = 1;
}

}  // namespace

int configuredSaveFormat() { return (workingConfig().stationFlags >> kSaveFormatShift) & 7; }
int configuredSaveOption() { return (workingConfig().stationFlags >> kSaveOptionShift) & 3; }

const char* saveFormatExtension(int code) { return saveFormat(code).extension; }

std::array<char, 14> autoPictureName(uint16_t pictureCounter, int formatCode) {
  std::array<char, 14> name{};
  std::snprintf(name.data(), name.size(), "PIC_%04u%s", static_cast<unsigned>(pictureCounter),
                saveFormatExtension(formatCode));
  return name;
}

void advancePictureCounter() {
  uint16_t& counter = workingConfig().pictureCounter;
  counter = counter >= kLastPictureNumber ? 1 : static_cast<uint16_t>(counter + 1);
}

std::array<char, 14>& nextAutoName() { return fileScreens().nextAutoName; }

void RefreshNextName() {
  keepCounterInRange();
  nextAutoName() = autoPictureName(workingConfig().pictureCounter, configuredSaveFormat());
  ShowNextName();
  fileScreens().saveListValid = false;
}

void ShowNextName() {
  textCursor() = {455, 160};
  DrawText(configuredSaveOption() != 0 ? nextAutoName().data() : " NOSAVE PIC ", kMediumFont, 0);
}

}  // namespace quelm
