// The table is built from fixed rows: between two of them the level follows the frequency
// linearly, rounded. The rows lie on 816 - 0.32 x F (within a level), except for two flattened
// steps that hold white (80, 80, 84, 84 from 519 to 522 counts) and black (335, 335, 339, ...
// from 795 to 800 counts) steady.
#include "rx/level_table.h"

namespace quelm {

namespace {

struct Row {
  int halfPeriod;
  int level;
};

constexpr Row kRows[] = {
    {468, 0},   {500, 52},  {519, 80},  {520, 80},  {521, 84},  {522, 84},   {560, 134},  {600, 180},
    {627, 207}, {700, 271}, {795, 335}, {796, 335}, {797, 339}, {798, 339},  {799, 339},  {800, 339},
    {850, 367}, {900, 392}, {994, 433}, {1100, 470}, {1200, 499}, {1255, 512},
};

constexpr double frequency(int halfPeriod) { return 1193180.0 / halfPeriod; }

constexpr std::array<uint16_t, kLevelTableSize> buildTable() {
  std::array<uint16_t, kLevelTableSize> table{};
  std::size_t row = 0;
  for (int p = kLevelTableFirst; p <= kLevelTableLast; ++p) {
    while (kRows[row + 1].halfPeriod < p) ++row;
    const Row a = kRows[row];
    const Row b = kRows[row + 1];
    const double t = (frequency(a.halfPeriod) - frequency(p)) / (frequency(a.halfPeriod) - frequency(b.halfPeriod));
    table[static_cast<std::size_t>(p - kLevelTableFirst)] = static_cast<uint16_t>(a.level + (b.level - a.level) * t + 0.5);
  }
  return table;
}

}  // namespace

constinit const std::array<uint16_t, kLevelTableSize> kLevelTable = buildTable();

}  // namespace quelm
