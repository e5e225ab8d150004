// The EXIF orientation of a photo (1 to 8): how the stored rows must be turned or mirrored to
// show the picture upright, as cameras and phones record it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quelm {

// The orientation an APP1 segment's payload ("Exif\0\0" and a TIFF structure) records; 1 when it
// records none or one outside 1 to 8.
int exifOrientation(const uint8_t* payload, std::size_t size);

// Orientations 5 to 8 turn the picture by a quarter: its width and height change places.
inline bool swapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// Writes the upright picture of `orientation` from `stored` (storedWidth x storedHeight triples,
// rows packed) into `upright`, whose rows lie `uprightStride` bytes apart.
void orientPixels(const uint8_t* stored, int storedWidth, int storedHeight, int orientation, uint8_t* upright,
                  std::ptrdiff_t uprightStride);

}  // namespace quelm
