// Key names for scripted runs ("T", "Return", "Shift-F7", "Ctrl-W", "Alt-X", ...) and the
// key bytes they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelm::platform {

// The key bytes of a named key, or nothing when the name is unknown. Names are taken in any
// case: a printable character, one of namedKeyNames(), F1 to F10 (also with Shift-, Ctrl- or
// Alt-), Ctrl-A to Ctrl-Z and Alt-A to Alt-Z.
std::optional<std::vector<uint8_t>> keyBytesForName(const std::string& name);

// The keys known by a name of their own ("Return", "PgUp", "Ctrl-Break", ...), in table order.
std::vector<std::string> namedKeyNames();

}  // namespace quelm::platform
