// The automatic picture names "PIC_%04d%s", the picture counter behind them and the main
// screen's next-name field.
#pragma once

#include <array>
#include <cstdint>

namespace quelm {

inline constexpr uint16_t kLastPictureNumber = 9999;
// The refusal when no automatic name is left in the save folder.
inline constexpr const char* kEveryNumberTaken = "Every PIC_ number is taken here";

// The save format (0-7) and the save option (0 off, 1 fast, 2 auto, 3 fast & auto) configured
// in stationFlags.
int configuredSaveFormat();
int configuredSaveOption();

// The file extension of a save format code 0-7 (".JPG", ".CMP", ".BMP", ".TIF").
const char* saveFormatExtension(int code);

// The automatic name of a picture number with the format's extension (12 characters).
std::array<char, 14> autoPictureName(uint16_t pictureCounter, int formatCode);

// Counts pictureCounter on by one; after 9999 it goes back to 1, so names keep 12 characters.
void advancePictureCounter();

// Moves pictureCounter on past the numbers that a file in the save folder already has under the
// automatic name with any save format's extension (after 9999 comes 1), so that no automatic
// name replaces a picture; the next-name field follows. False when every number is taken.
bool skipTakenPictureNumbers();

// The next automatic name, as the fast save will use it.
std::array<char, 14>& nextAutoName();

// Rebuilds the next name from pictureCounter (moved past the taken numbers) and the configured
// format, shows the field and clears saveListValid.
void RefreshNextName();
// Shows the field without rebuilding: the next name, or " NOSAVE PIC " with saving off.
void ShowNextName();

}  // namespace quelm
