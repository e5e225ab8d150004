// Reading texts off the screen: a text is shown where drawing it once more changes no pixel.
#pragma once

namespace quelm::testing {

// True when (x, y) shows `text` in the font and colour index; the screen is left as it was.
bool showsText(int x, int y, const char* text, int font, int colourIndex);

}  // namespace quelm::testing
