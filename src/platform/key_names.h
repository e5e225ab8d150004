// Key names for scripted runs ("T", "Return", "Shift-F7", "Ctrl-W", "Alt-X", ...) and the
// key bytes they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelm::platform {

// The key bytes of a named key, or nothing when the name is unknown.
std::optional<std::vector<uint8_t>> keyBytesForName(const std::string& name);

}  // namespace quelm::platform
