// Recordings for tests: samples written as a mono sound file (16-bit WAV unless told otherwise)
// and read back, and a recording that a flipped bit damages.
#pragma once

#include <string>
#include <vector>

namespace quelm::testing {

// False when the file could not be written. `format` is a libsndfile format.
bool writeSoundFile(const std::string& path, const std::vector<float>& samples, int sampleRate, int format);
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
// The samples of a mono sound file (none when it cannot be read), its rate in `sampleRate`.
std::vector<float> readSoundFile(const std::string& path, int& sampleRate);
std::vector<float> readSoundFile(const std::string& path);

// A FLAC file of two Robot 36 transmissions (colour bars, then the natural scene) with one bit
// flipped in the middle of the second.
bool writeDamagedTwoPictureFlac(const std::string& path, int sampleRate);

}  // namespace quelm::testing
