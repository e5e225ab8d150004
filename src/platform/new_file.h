// Files that never replace another: the data is written under a temporary name of this
// process's own and then takes the first free name of a series in one step that fails when a
// file has that name, so neither this station nor another process writing into the same folder
// ever loses a file to it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace quelm::platform {

// The n-th name to try (n from 1), a path.
using NameSeries = std::function<std::string(int n)>;

// Writes `bytes` under the first of name(1), name(2), ... (at most `tries`) that no file has.
// Returns the path written; empty, with the name and the reason in `error`, when nothing was
// written.
std::string writeNewFile(const NameSeries& name, std::span<const uint8_t> bytes, std::string& error, int tries = 9999);

// Whether anything (a file, a folder, a link, even a dangling one) has this name.
bool nameTaken(const std::string& path);

// "stem.ext", "stem-2.ext", "stem-3.ext", ... for n = 1, 2, 3, ...
std::string numberedName(const std::string& stem, const std::string& extension, int n);

}  // namespace quelm::platform
