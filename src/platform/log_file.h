// Logs that only grow: each line is added at the end in one write, after a header line when the
// file is new.
#pragma once

#include <string>

namespace quelm::platform {

// Adds `line` to the log at `path`, creating it with `header` first. False when it could not be
// written whole.
bool appendToLog(const std::string& path, const std::string& header, const std::string& line);

}  // namespace quelm::platform
