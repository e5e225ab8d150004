#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

namespace quelm::platform {

namespace {

PlatformSettings settings;

std::string trim(const std::string& s) {
  auto b = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
  auto e = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  return b < e ? std::string(b, e) : std::string();
}

// A key's reader: stores a good value and returns an empty text, or returns what is wrong.
using KeyReader = std::function<std::string(PlatformSettings&, const std::string&)>;

KeyReader integer(int PlatformSettings::*field, int low, int high) {
  return [=](PlatformSettings& s, const std::string& v) -> std::string {
    int value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || value < low || value > high)
      return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    s.*field = value;
    return {};
  };
}

KeyReader decimal(double PlatformSettings::*field, double low, double high) {
  return [=](PlatformSettings& s, const std::string& v) -> std::string {
    std::istringstream in(v);
    double value = 0;
    char rest = 0;
    if (!(in >> value) || (in >> rest) || value < low || value > high) {
      std::ostringstream msg;
      msg << "expected a number from " << low << " to " << high;
      return msg.str();
    }
    s.*field = value;
    return {};
  };
}

KeyReader text(std::string PlatformSettings::*field) {
  return [=](PlatformSettings& s, const std::string& v) -> std::string {
    s.*field = v;
    return {};
  };
}

KeyReader choice(std::string PlatformSettings::*field, std::initializer_list<const char*> values) {
  std::vector<std::string> allowed(values.begin(), values.end());
  return [=](PlatformSettings& s, const std::string& v) -> std::string {
    for (const std::string& a : allowed)
      if (v == a) {
        s.*field = v;
        return {};
      }
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    return "expected one of " + list;
  };
}

KeyReader filterValue(double ComparatorSettings::*field, double low, double high) {
  return [=](PlatformSettings& s, const std::string& v) -> std::string {
    PlatformSettings probe;
    double value = 0;
    std::string why = decimal(&PlatformSettings::clockCorrectionPpm, low, high)(probe, v);
    if (!why.empty()) return why;
    value = probe.clockCorrectionPpm;
    s.inputFilter.*field = value;
    return {};
  };
}

struct Key {
  const char* name;
  KeyReader read;
};

const Key kKeys[] = {
    {"window_scale", integer(&PlatformSettings::windowScale, 1, 8)},
    {"xms_kb", integer(&PlatformSettings::xmsKilobytes, 0, 1 << 22)},
    {"clock_correction_ppm", decimal(&PlatformSettings::clockCorrectionPpm, -5000.0, 5000.0)},
    {"audio_input", choice(&PlatformSettings::audioInput, {"capture", "file", "none"})},
    {"audio_input_device", text(&PlatformSettings::audioInputDevice)},
    {"audio_input_file", text(&PlatformSettings::audioInputFile)},
    {"input_filter_low_hz", filterValue(&ComparatorSettings::lowHz, 300.0, 1500.0)},
    {"input_filter_high_hz", filterValue(&ComparatorSettings::highHz, 2000.0, 4000.0)},
    {"input_hysteresis", filterValue(&ComparatorSettings::hysteresis, 0.0, 0.9)},
};

}  // namespace

PlatformSettings& platformSettings() { return settings; }

int readPlatformSettings(std::istream& in, const std::string& source, std::ostream& errors) {
  settings = PlatformSettings{};
  int bad = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string text = trim(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    auto report = [&](const std::string& why) {
      errors << source << ":" << number << ": " << why << "\n";
      ++bad;
    };
    auto eq = text.find('=');
    if (eq == std::string::npos) {
      report("expected \"key = value\"");
      continue;
    }
    std::string name = trim(text.substr(0, eq));
    std::string value = trim(text.substr(eq + 1));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return name == k.name; });
    if (key == std::end(kKeys)) {
      report("unknown key \"" + name + "\"");
      continue;
    }
    std::string why = key->read(settings, value);
    if (!why.empty()) report(name + ": " + why + "; keeping the default");
  }
  return bad;
}

int loadPlatformSettings(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    settings = PlatformSettings{};
    return 0;
  }
  return readPlatformSettings(in, path, std::cerr);
}

}  // namespace quelm::platform
