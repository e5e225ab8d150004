// The 54-byte header of an uncompressed 24-bit Windows bitmap stored bottom row first.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr int kBmpHeaderBytes = 54;

// rowBytes: the bytes of one stored row, fill bytes included.
std::array<uint8_t, kBmpHeaderBytes> bmpHeader(int width, int height, int rowBytes);

}  // namespace quelm
