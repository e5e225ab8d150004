// TIFF pictures decoded with libtiff so that every error counts: a compression the library does
// not know, or strip data that does not decode, gives no picture instead of black rows or a
// wrong band.
#pragma once

struct SDL_Surface;
struct SDL_RWops;

namespace quelm {

// The picture as 32-bit red, green, blue, alpha pixels, or null when any part of it cannot be
// decoded.
SDL_Surface* decodeTiff(SDL_RWops* in);

}  // namespace quelm
