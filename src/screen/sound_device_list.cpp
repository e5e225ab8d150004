/*
 * Lets the operator pick a capture or playback device and stores the choice in the settings file.
 * One list of entries supplies both the dialog's text lines and the lookup of the row picked, so
 * lines and entries must stay in the same order.
 */
#include "screen/sound_device_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/widgets.h"
#include "platform/settings.h"
#include "platform/settings_line.h"
#include "platform/sound_devices.h"
#include "reception/receive_control.h"

namespace quelm {

namespace {

constexpr std::size_t kMostEntries = 30;
constexpr std::size_t kNameColumns = 44;

struct Entry {
  bool capture;
  std::string name;  // empty: the system's default
};

std::vector<Entry> entries() {
  std::vector<Entry> list;
  std::string error;
  for (const bool capture : {true, false}) {
    list.push_back({capture, {}});
    const auto direction = capture ? platform::SoundDirection::Capture : platform::SoundDirection::Playback;
    // The limit covers both directions but holds back named devices only. With 29 or more capture
    // names the list reaches 30, the playback default still goes in as the 31st, and no playback
    // name follows.
    for (const std::string& name : platform::soundDeviceNames(direction, error))
      if (list.size() < kMostEntries) list.push_back({capture, name});
  }
  return list;
}

// The window's lines, each `stride` characters with its zero: the title, then one an entry.
std::string windowLines(const std::vector<Entry>& list, std::size_t stride) {
  const platform::PlatformSettings& s = platform::platformSettings();
  auto line = [&](std::string text) {
    text.resize(stride - 1, ' ');
    return text + '\0';
  };
  const std::string title = "Sound devices";
  std::string lines = line(std::string((stride - 1 - title.size()) / 2, ' ') + title);
  for (const Entry& e : list) {
    const bool inUse = e.name == (e.capture ? s.audioInputDevice : s.audioOutputDevice);
    std::string name = e.name.empty() ? std::string("(the system's default)") : e.name;
    // Shortens the display only, to 41 characters and three dots; the in-use mark and the stored
    // setting use the full name.
    if (name.size() > kNameColumns) name = name.substr(0, kNameColumns - 3) + "...";
    lines += line(std::string(inUse ? "* " : "  ") + (e.capture ? "Receive:  " : "Transmit: ") + name);
  }
  return lines;
}

}  // namespace

void soundDeviceList() {
  const std::vector<Entry> list = entries();
  // 58 in all: 2 for the mark, 10 for the direction, 44 for the name, one spare column and the
  // closing zero.
  const std::size_t stride = kNameColumns + 14;
  const std::string lines = windowLines(list, stride);
  const int picked = ChoiceDialog(lines.data(), 100, 60, static_cast<int>(list.size()) + 1, 1, static_cast<int>(list.size()));
  if (picked < 0) return;
  const Entry& chosen = list[static_cast<std::size_t>(picked >> 8)];
  std::string error;
  if (!platform::storeSettingLine(platform::loadedSettingsPath(), chosen.capture ? "audio_input_device" : "audio_output_device",
                                  chosen.name, error)) {
    std::fprintf(stderr, "quelm: %s\n", error.c_str());
    ShowDiskErrorWindow(" QUELM.INI not written ");
    return;
  }
  // Reached only once the setting is stored; a failed write returns above without telling the
  // receiver.
  if (chosen.capture) receiveInputChanged();
}

}  // namespace quelm
