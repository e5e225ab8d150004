// Recordings for tests: samples written as a 16-bit mono WAV file.
#pragma once

#include <string>
#include <vector>

namespace quelm::testing {

// False when the file could not be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace quelm::testing
