// The mode names and the built-in VIS table; neither is ever saved.
#include "modes/mode_table.h"

namespace quelm {

// 15 characters and a terminating zero each, shown in the mode button and the mode list.
const char kModeNames[kModeCount][16] = {
    " M1 col Martin ",
    " M2 col Martin ",
    " M3 col Martin ",
    " M4 col Martin ",
    " 8s b/w SC-1   ",
    "16s b/w SC-1   ",
    "32s b/w SC-1   ",
    "30s col SC-2   ",
    "60s col SC-2   ",
    "120 col SC-2   ",
    "180 col SC-2   ",
    " S1 col Scottie",
    " S2 col Scottie",
    " S3 col Scottie",
    " S4 col Scottie",
    " DX col Scottie",
    " 8s b/w Robot  ",
    "12s b/w Robot  ",
    "24s b/w Robot  ",
    "36s b/w Robot  ",
    "12s col Robot  ",
    "24s col Robot  ",
    "36s col Robot  ",
    "72s col Robot  ",
    "24s col SC-1   ",
    "48s col SC-1   ",
    "96s col SC-1   ",
};

// clang-format off
const VisEntry kVisTable[kModeCount] = {
//  visCode startOffset bitSamples stateAfter counterAfter minBits minSamples
    {172, 10, 65, 4, 15, 8, 550},  // 0
    {40, 10, 65, 4, 15, 6, 422},  // 1
    {36, 10, 65, 4, 15, 8, 550},  // 2
    {160, 10, 65, 4, 15, 6, 422},  // 3
    {18, 10, 87, 1, 14, 1, 120},  // 4
    {150, 12, 86, 4, 9, 3, 240},  // 5
    {30, 12, 86, 4, 9, 3, 240},  // 6
    {51, 13, 82, 3, 31, 5, 450},  // 7
    {187, 13, 82, 3, 29, 8, 700},  // 8
    {63, 13, 82, 3, 16, 8, 700},  // 9
    {183, 10, 41, 3, 16, 8, 340},  // 10
    {60, 8, 68, 4, 15, 8, 580},  // 11
    {184, 11, 54, 4, 15, 5, 300},  // 12
    {180, 8, 68, 4, 15, 8, 580},  // 13
    {48, 11, 54, 4, 15, 5, 300},  // 14
    {204, 12, 28, 4, 15, 8, 240},  // 15
    {130, 10, 83, 4, 10, 9, 700},  // 16
    {6, 10, 104, 4, 11, 9, 880},  // 17
    {10, 10, 107, 4, 7, 9, 900},  // 18
    {142, 10, 69, 4, 10, 9, 590},  // 19
    {0, 10, 81, 4, 12, 9, 690},  // 20
    {132, 10, 104, 4, 10, 9, 880},  // 21
    {136, 10, 109, 4, 7, 9, 930},  // 22
    {12, 10, 69, 4, 11, 9, 590},  // 23
    {0, 10, 65, 4, 15, 9, 550},  // 24
    {0, 10, 65, 4, 15, 9, 550},  // 25
    {0, 10, 65, 4, 15, 9, 550},  // 26
};
// clang-format on

}  // namespace quelm
