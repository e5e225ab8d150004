#include "gfx/text.h"

namespace quelm {

// foreground red, green, blue; background red, green, blue
const std::array<TextColourPair, 8> TextColourTable = {{
    {255, 255, 255, 80, 80, 140},
    {255, 255, 0, 80, 80, 140},
    {0, 0, 0, 80, 80, 140},
    {255, 255, 255, 128, 128, 128},
    {255, 255, 0, 128, 128, 128},
    {255, 255, 255, 128, 128, 128},
    {255, 255, 0, 0, 0, 0},
    {64, 64, 64, 128, 128, 128},
}};

}  // namespace quelm
