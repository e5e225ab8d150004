#include "platform/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/keyboard.h"

namespace quelm::platform {

namespace {

struct NamedKey {
  const char* name;
  std::vector<uint8_t> bytes;
};

const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> keys = {
      {"return", {13}},       {"enter", {13}},          {"ctrl-return", {10}},   {"esc", {27}},
      {"escape", {27}},       {"tab", {9}},             {"shift-tab", {0, scan::kShiftTab}},
      {"backspace", {8}},     {"space", {32}},          {"up", {0, scan::kUp}},  {"down", {0, scan::kDown}},
      {"left", {0, scan::kLeft}}, {"right", {0, scan::kRight}}, {"home", {0, scan::kHome}},
      {"end", {0, scan::kEnd}},   {"pgup", {0, scan::kPgUp}},   {"pgdn", {0, scan::kPgDn}},
      {"ins", {0, scan::kIns}},   {"del", {0, scan::kDel}},     {"pad5", {0, scan::kPad5}},
      {"ctrl-break", {0, 0}},
  };
  return keys;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// "F1" to "F10" with an optional modifier prefix already split off.
std::optional<uint8_t> functionKeyScan(const std::string& prefix, const std::string& key) {
  if (key.size() < 2 || key[0] != 'f') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(key.data() + 1, key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size() || n < 1 || n > 10) return std::nullopt;
  uint8_t base = prefix == "shift-" ? scan::kShiftF1 : prefix == "ctrl-" ? scan::kCtrlF1
               : prefix == "alt-" ? scan::kAltF1 : scan::kF1;
  return static_cast<uint8_t>(base + n - 1);
}

}  // namespace

std::optional<std::vector<uint8_t>> keyBytesForName(const std::string& name) {
  if (name.size() == 1 && name[0] > 32 && name[0] < 127) return std::vector<uint8_t>{static_cast<uint8_t>(name[0])};
  const std::string n = lower(name);
  for (const auto& k : namedKeys())
    if (n == k.name) return k.bytes;

  std::string prefix, key = n;
  for (const char* p : {"shift-", "ctrl-", "alt-"})
    if (n.rfind(p, 0) == 0) {
      prefix = p;
      key = n.substr(prefix.size());
    }
  if (auto f = functionKeyScan(prefix, key)) return std::vector<uint8_t>{0, *f};
  if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
    if (prefix == "ctrl-") return std::vector<uint8_t>{static_cast<uint8_t>(key[0] - 'a' + 1)};
    if (prefix == "alt-") return std::vector<uint8_t>{0, altLetterScan(key[0])};
  }
  return std::nullopt;
}

}  // namespace quelm::platform
