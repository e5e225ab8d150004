/*
 * Builds automatic picture names and steps the configured picture counter to a number still unused
 * in the save folder. RefreshNextName takes the full path: move the counter, format the name into
 * the buffer kept by fileScreens(), then draw it. skipTakenPictureNumbers on its own touches name
 * and screen only if the counter had to move.
 */
#include "files/auto_name.h"

#include <cstdio>
#include <string>

#include "core/station_config.h"
#include "files/file_screens.h"
#include "files/save_formats.h"
#include "gfx/text.h"
#include "platform/new_file.h"

namespace quelm {

namespace {

// A counter beyond the four digits (from a configuration written elsewhere) starts again at 1.
void keepCounterInRange() {
  uint16_t& counter = workingConfig().pictureCounter;
  if (counter > kLastPictureNumber) counter = 1;
}

// Whether the folder holds a file under the number's automatic name in any of the formats.
bool pictureNumberTaken(const std::string& folder, uint16_t number) {
  for (int code : {0, 3, 6, 7})
    if (platform::nameTaken(folder + "/" + autoPictureName(number, code).data())) return true;
  return false;
}

}  // namespace

// The mask keeps three bits, hence 0 to 7; the save option below keeps two, hence 0 to 3.
int configuredSaveFormat() { return (workingConfig().stationFlags >> kSaveFormatShift) & 7; }
int configuredSaveOption() { return (workingConfig().stationFlags >> kSaveOptionShift) & 3; }

const char* saveFormatExtension(int code) { return saveFormat(code).extension; }

std::array<char, 14> autoPictureName(uint16_t pictureCounter, int formatCode) {
  std::array<char, 14> name{};
  // The padding makes counter 7 with ".BMP" into "PIC_0007.BMP", 12 characters, which leaves room
  // in the 14 for the terminating zero.
  std::snprintf(name.data(), name.size(), "PIC_%04u%s", static_cast<unsigned>(pictureCounter),
                saveFormatExtension(formatCode));
  return name;
}

void advancePictureCounter() {
  uint16_t& counter = workingConfig().pictureCounter;
  // The comparison also catches a counter already beyond the limit: 41 gives 42, while 9999 and
  // 12000 both give 1.
  counter = counter >= kLastPictureNumber ? 1 : static_cast<uint16_t>(counter + 1);
}

bool skipTakenPictureNumbers() {
  keepCounterInRange();
  const char* savePath = workingConfig().savePath.data();
  // An empty save path stands for the current directory.
  const std::string folder = *savePath != '\0' ? savePath : ".";
  const uint16_t before = workingConfig().pictureCounter;
  // From a start between 1 and 9999 the wrap makes these tries visit each number once; if all are
  // taken, the counter ends where it began.
  for (int tried = 0; tried < kLastPictureNumber; ++tried) {
    const uint16_t counter = workingConfig().pictureCounter;
    if (!pictureNumberTaken(folder, counter)) {
      if (counter != before) {
        nextAutoName() = autoPictureName(counter, configuredSaveFormat());
        ShowNextName();
      }
      return true;
    }
    advancePictureCounter();
  }
  return false;
}

std::array<char, 14>& nextAutoName() { return fileScreens().nextAutoName; }

void RefreshNextName() {
  // The counter has to move first, because the name is built from it.
  skipTakenPictureNumbers();
  nextAutoName() = autoPictureName(workingConfig().pictureCounter, configuredSaveFormat());
  ShowNextName();
  fileScreens().saveListValid = false;
}

void ShowNextName() {
  textCursor() = {455, 160};
  DrawText(configuredSaveOption() != 0 ? nextAutoName().data() : " NOSAVE PIC ", kMediumFont, 0);
}

}  // namespace quelm
