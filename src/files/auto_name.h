// The automatic picture names "PIC_%04d%s" and the main screen's next-name field.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

// The file extension of a save format code 0-7 (".JPG", ".CMP", ".BMP", ".TIF").
const char* saveFormatExtension(int code);

// The automatic name of a picture number with the format's extension.
std::array<char, 14> autoPictureName(uint16_t pictureCounter, int formatCode);

// The next automatic name, as the fast save will use it (five digits from 10000 on).
std::array<char, 14>& nextAutoName();

// Rebuilds the next name from pictureCounter and the configured format and shows the field.
void RefreshNextName();
// Shows the field without rebuilding: the next name, or " NOSAVE PIC " with saving off.
void ShowNextName();

}  // namespace quelm
