/*
 * Turns a key's written name into the bytes the keyboard queue would hold for that key, without
 * touching the queue itself. keyBytesForName tries a single printable character first, then the
 * table of named keys, and last splits off one modifier prefix for function keys and letters.
 * Whole names such as "Shift-Tab" must match in the table before the split, since the later steps
 * know no modified Tab.
 */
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
      {"Return", {13}},       {"Enter", {13}},          {"Ctrl-Return", {10}},   {"Esc", {27}},
      {"Escape", {27}},       {"Tab", {9}},             {"Shift-Tab", {0, scan::kShiftTab}},
      {"Backspace", {8}},     {"Space", {32}},          {"Up", {0, scan::kUp}},  {"Down", {0, scan::kDown}},
      {"Left", {0, scan::kLeft}}, {"Right", {0, scan::kRight}}, {"Home", {0, scan::kHome}},
      {"End", {0, scan::kEnd}},   {"PgUp", {0, scan::kPgUp}},   {"PgDn", {0, scan::kPgDn}},
      {"Ins", {0, scan::kIns}},   {"Del", {0, scan::kDel}},     {"Pad5", {0, scan::kPad5}},
      {"Ctrl-Break", {0, 0}},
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
  // The digits must run to the end of the name: "f1x" stops early and "f11" is out of range, so
  // both are unknown.
  if (ec != std::errc() || end != key.data() + key.size() || n < 1 || n > 10) return std::nullopt;
  uint8_t base = prefix == "shift-" ? scan::kShiftF1 : prefix == "ctrl-" ? scan::kCtrlF1
               : prefix == "alt-" ? scan::kAltF1 : scan::kF1;
  // "ctrl-f3" gives 0x5E + 3 - 1 = 0x60.
  return static_cast<uint8_t>(base + n - 1);
}

}  // namespace

std::vector<std::string> namedKeyNames() {
  std::vector<std::string> names;
  for (const auto& k : namedKeys()) names.push_back(k.name);
  return names;
}

std::optional<std::vector<uint8_t>> keyBytesForName(const std::string& name) {
  // Tested before lowering, so "T" gives 84 and "t" gives 116.
  if (name.size() == 1 && name[0] > 32 && name[0] < 127) return std::vector<uint8_t>{static_cast<uint8_t>(name[0])};
  const std::string n = lower(name);
  for (const auto& k : namedKeys())
    if (n == lower(k.name)) return k.bytes;

  std::string prefix, key = n;
  for (const char* p : {"shift-", "ctrl-", "alt-"})
    if (n.rfind(p, 0) == 0) {
      // The prefixes are compared with n, not key, so just one comes off: "ctrl-alt-x" leaves
      // "alt-x", which is then unknown.
      prefix = p;
      key = n.substr(prefix.size());
    }
  if (auto f = functionKeyScan(prefix, key)) return std::vector<uint8_t>{0, *f};
  if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
    // "ctrl-w" gives 23, as w is the 23rd letter.
    if (prefix == "ctrl-") return std::vector<uint8_t>{static_cast<uint8_t>(key[0] - 'a' + 1)};
    if (prefix == "alt-") return std::vector<uint8_t>{0, altLetterScan(key[0])};
  }
  return std::nullopt;
}

}  // namespace quelm::platform
