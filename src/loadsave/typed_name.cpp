/*
 * Runs the name window as a key loop that collects characters in a local buffer and draws each as
 * it is typed. The entry is written only on Return, so leaving with Esc needs no undo.
 */
#include "loadsave/typed_name.h"

#include <algorithm>
#include <array>

#include "core/key_input.h"
#include "core/station_state.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "station/exit_path.h"

namespace quelm {

namespace {

constexpr int kFieldX = 135, kFieldY = 121, kCell = 9, kTypedColour = 4;
constexpr int kLength = 8;

bool isNameChar(uint8_t key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
}

}  // namespace

bool typePictureName(EntryText& entry, uint8_t first) {
  static const char kLines[3][22] = {" Enter save filename ", "", ""};
  OpenTextWindow(&kLines[0][0], 110, 93, 3);
  textCursor() = {kFieldX, kFieldY};
  DrawText("        ", kMediumFont, 3);
  const std::string extension(entry.data() + 8, 4);
  DrawText(extension.c_str(), kMediumFont, 3);

  std::array<char, kLength> name;
  // Unused places stay '$', so the copy on Return also clears what an earlier, longer name left in
  // columns 0-7.
  name.fill('$');
  name[0] = static_cast<char>(first);
  textCursor() = {kFieldX, kFieldY};
  DrawChar(first, kMediumFont, kTypedColour);
  int count = 1;
  for (;;) {
    const uint8_t key = waitKey();
    if (station().breakPressed) exitStation();
    if (key == kKeyEscape) break;
    if (key == 0) {
      // A zero announces an extended key; its scan code is read and dropped, or it could be taken
      // for a typed character.
      waitKey();
    } else if (isNameChar(key)) {
      // With 8 characters the cursor is past the field, at x = 135 + 8 * 9 = 207; stepping back to
      // 198 makes a further character replace the eighth.
      if (count == kLength) textCursor().x -= kCell;
      name[static_cast<std::size_t>(std::min(count, kLength - 1))] = static_cast<char>(key);
      DrawChar(key, kMediumFont, kTypedColour);
      count = std::min(count + 1, kLength);
    } else if (key == kKeyBackspace && count > 0) {
      name[static_cast<std::size_t>(--count)] = '$';
      textCursor().x -= kCell;
      DrawChar(' ', kMediumFont, kTypedColour);
      textCursor().x -= kCell;
    } else if (key == kKeyReturn) {
      CloseTextWindow();
      if (count == 0) return false;
      std::copy(name.begin(), name.end(), entry.begin());
      return true;
    }
  }
  CloseTextWindow();
  return false;
}

}  // namespace quelm
