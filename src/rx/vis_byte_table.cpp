// The further modes (with on_air = standard) are known by their own codes only. Besides the
// modes' own codes, the monochrome modes accept two neighbouring bytes each (one bit
// of their code flipped).
#include "rx/vis_byte_table.h"

#include <array>

#include "modes/further_modes.h"

namespace quelm {

namespace {

struct VisByte {
  uint8_t byte;
  uint8_t mode;
};

constexpr VisByte kVisBytes[] = {
    {172, 0}, {40, 1},   {36, 2},   {160, 3},  {17, 4},   {18, 4},   {147, 4},  {23, 5},   {149, 5},
    {150, 5}, {29, 6},   {30, 6},   {159, 6},  {51, 7},   {187, 8},  {63, 9},   {183, 10}, {60, 11},
    {184, 12}, {180, 13}, {48, 14},  {204, 15}, {3, 16},   {129, 16}, {130, 16}, {5, 17},   {6, 17},
    {135, 17}, {9, 18},   {10, 18},  {139, 18}, {15, 19},  {141, 19}, {142, 19}, {0, 20},   {132, 21},
    {136, 22}, {12, 23},
};

constexpr std::array<uint8_t, 256> buildLookup() {
  std::array<uint8_t, 256> table{};
  table.fill(kNoMode);
  for (const VisByte& v : kVisBytes) table[v.byte] = v.mode;
  return table;
}

constexpr std::array<uint8_t, 256> kLookup = buildLookup();

}  // namespace

uint8_t modeOfVisByte(uint8_t byte) {
  if (kLookup[byte] != kNoMode) return kLookup[byte];
  for (int m = kFurtherModeFirst; m < knownModeCount(); ++m)
    if (visEntry(m).visCode == byte) return static_cast<uint8_t>(m);
  return kNoMode;
}

}  // namespace quelm
