// What every fuzz target shares: a headless station screen, extended memory, and a folder of
// its own to work in, set up once before the first input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quelm::fuzz {

// Switches the headless screen on (32-bit pixels), opens extended memory and moves into a
// fresh temporary folder. Called from each target's initialiser.
void openFuzzStation();

// Writes the input as the file `name` in the working folder.
void writeInput(const std::string& name, const uint8_t* data, std::size_t size);

}  // namespace quelm::fuzz
