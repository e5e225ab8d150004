// Changing one key of QUELM.INI in place: only that key's line is written anew; every other
// line and comment stays as it was.
#pragma once

#include <string>

namespace quelm::platform {

// Sets `key` to `value` in the settings file at `path` (its first line of that key, or a new line
// at the end when it has none), and in the settings in force. False, with the reason in `error`,
// when the file cannot be written; the file is then as it was.
bool storeSettingLine(const std::string& path, const std::string& key, const std::string& value, std::string& error);

}  // namespace quelm::platform
