/*
 * Rewrites one key's line in the settings text and swaps the result in for the old file.
 * storeSettingLine first tries the value on a copy of the settings, then has withLine build the
 * whole new text, writes that to a side file and renames it over the real one. The settings in
 * force change last, so a refusal or failure at an earlier step leaves them as they were.
 */
#include "platform/settings_line.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos_file.h"
#include "platform/settings.h"

namespace quelm::platform {

namespace {

std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The key a line sets, lower case; empty for blank and comment lines.
std::string keyOfLine(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#' || line[start] == ';') return {};
  const std::size_t eq = line.find('=', start);
  if (eq == std::string::npos) return {};
  std::string key = line.substr(start, eq - start);
  // For a line that begins with '=' the key is empty: npos + 1 wraps to 0 and nothing is erased.
  key.erase(key.find_last_not_of(" \t") + 1);
  return lowered(key);
}

// The file's text with the key's first line replaced, or the line added at the end.
std::string withLine(const std::string& text, const std::string& key, const std::string& value) {
  std::istringstream in(text);
  std::string out, line;
  bool replaced = false;
  while (std::getline(in, line)) {
    // getline takes off only the '\n', so a CRLF line still ends in '\r', which a replaced line
    // has to get back.
    const bool crlf = !line.empty() && line.back() == '\r';
    if (!replaced && keyOfLine(line) == key) {
      line = key + (value.empty() ? " =" : " = " + value) + (crlf ? "\r" : "");
      replaced = true;
    }
    out += line + "\n";
  }
  if (!text.empty() && text.back() != '\n') out.pop_back();  // the last line keeps having no end
  if (!replaced) out += (out.empty() || out.back() == '\n' ? "" : "\n") + key + (value.empty() ? " =" : " = " + value) + "\n";
  return out;
}

}  // namespace

bool storeSettingLine(const std::string& path, const std::string& key, const std::string& value, std::string& error) {
  PlatformSettings changed = platformSettings();
  if (const std::string why = setPlatformSetting(changed, key, value); !why.empty()) {
    error = why;
    return false;
  }
  std::ostringstream text;
  // A file that does not exist reads as empty text, and the result is then just the new line.
  text << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string out = withLine(text.str(), lowered(key), value);
  const std::string part = path + ".part";
  std::error_code ec;
  DosFile file = DosFile::createTemporary(part);  // never through a link placed at that name
  if (!file.write(out.data(), out.size()) || !file.close()) {
    error = "cannot write \"" + part + "\"";
    std::filesystem::remove(part, ec);
    return false;
  }
  std::filesystem::rename(part, path, ec);
  if (ec) {
    // The message is built before the remove, which overwrites ec.
    error = "cannot write \"" + path + "\": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  platformSettings() = changed;
  return true;
}

}  // namespace quelm::platform
