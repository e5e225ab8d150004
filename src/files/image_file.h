// Reading a whole picture file into memory, within the component's file-size limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelm {

// 1, or kImageErrorOpen (missing, unreadable or not a regular file), kImageErrorTooLarge or
// kImageErrorNoMemory.
int readImageFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace quelm
