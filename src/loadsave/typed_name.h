// The window in which the operator types a picture name of up to 8 letters and digits.
#pragma once

#include <cstdint>

#include "files/file_list.h"

namespace quelm {

// Starts with the letter `first`. True when a name was entered: it then fills columns 0-7 of
// the entry, "$" after its last character. Esc, or Return with nothing typed, changes nothing.
bool typePictureName(EntryText& entry, uint8_t first);

}  // namespace quelm
