// Published line periods: Martin sync 4.862 ms, porches 0.572 ms, scans 146.432 ms (M1, M3) and
// 73.216 ms (M2, M4); Scottie separators and porch 1.5 ms, sync 9 ms, scans 138.24 ms (S1, S3),
// 88.064 ms (S2, S4) and 345.6 ms (DX); SC-2 sync 5.5225 ms, porch 0.5 ms, red, green and blue
// 58.5905, 117.181, 58.5905 ms (30, 60), 117.376875, 234.75375, 117.376875 ms (120) and 235 ms
// each (180); Robot b/w 7 + 93 ms (12), 12 + 88 ms (24), 12 + 138 ms (36); Robot 36 colour sync
// 9, porch 3, Y 88, separator 4.5, porch 1.5, chroma 44 ms; Robot 72 colour sync 9, porch 3,
// Y 138, twice separator 4.5, porch 1.5 and chroma 69 ms. The SC-1 modes, Robot 8 b/w and
// Robot 12 and 24 colour have none.
#include "modes/mode_line_periods.h"

#include <array>

#include "modes/further_modes.h"
#include "modes/mode_table.h"

namespace quelm {

namespace {

// clang-format off
const std::array<ModeLinePeriod, kModeCount> kLinePeriods = {{
//   sent      received  published ms
    {1065534, 1065537,  446.446},    // 0 M1
    {541302,  541305,   226.798},    // 1 M2
    {1065534, 1065537,  446.446},    // 2 M3
    {541302,  541305,   226.798},    // 3 M4
    {153914,  153914,   0},          // 4 SC-1 8s b/w
    {289320,  289320,   0},          // 5 SC-1 16s b/w
    {289320,  289320,   0},          // 6 SC-1 32s b/w
    {573738,  573738,   240.3845},   // 7 SC-2 30
    {573738,  573738,   240.3845},   // 8 SC-2 60
    {1134922, 1134922,  475.53},     // 9 SC-2 120
    {1697064, 1697064,  711.0225},   // 10 SC-2 180
    {1022036, 1022036,  428.22},     // 11 S1
    {662759,  662759,   277.692},    // 12 S2
    {1022036, 1022036,  428.22},     // 13 S3
    {662759,  662759,   277.692},    // 14 S4
    {2506772, 2506772,  1050.3},     // 15 DX
    {159660,  159660,   0},          // 16 Robot 8s b/w
    {238670,  238670,   100.0},      // 17 Robot 12s b/w
    {238669,  238669,   100.0},      // 18 Robot 24s b/w
    {358007,  358007,   150.0},      // 19 Robot 36s b/w
    {239214,  239214,   0},          // 20 Robot 12s colour
    {477345,  477345,   0},          // 21 Robot 24s colour
    {358005,  358005,   150.0},      // 22 Robot 36s colour
    {716018,  716018,   300.0},      // 23 Robot 72s colour
    {0,       0,        0},          // 24 SC-1 24s colour
    {0,       0,        0},          // 25 SC-1 48s colour
    {0,       0,        0},          // 26 SC-1 96s colour
}};
// clang-format on

}  // namespace

const ModeLinePeriod& modeLinePeriod(int m) {
  if (isFurtherMode(m)) return furtherMode(m).period;
  return kLinePeriods[static_cast<std::size_t>(m)];
}

}  // namespace quelm
