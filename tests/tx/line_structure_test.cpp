// The slot requests of every picture mode: the VIS header, which TX rows are sent, the slots of
// the sync states (one fewer from the second line on where a scan carries its column counter
// into the sync state) and the slots of the scans of one row.
#include <set>

#include "core/mode_records.h"
#include "modes/mode_table.h"
#include "tx_fixture.h"

namespace quelm::testing {
namespace {

constexpr std::size_t kVisSlots = 650 + 25 + 650 + 10 * 65;

struct Structure {
  int mode;
  int firstRow, lastRow, rowStep;
  int firstSyncSlots, laterSyncSlots;
  int scanSlotsPerRow;  // white slot, pixel slots and separators of one row
};

void PrintTo(const Structure& s, std::ostream* out) { *out << "mode " << s.mode; }

// The VIS header as requested: leader, break, leader, start bit, eight bits, stop bit.
std::vector<uint16_t> visTones(int mode) {
  std::vector<uint16_t> tones;
  auto add = [&](int n, uint16_t tone) { tones.insert(tones.end(), static_cast<std::size_t>(n), tone); };
  add(650, 627), add(25, 994), add(650, 627), add(65, 994);
  for (int bit = 0; bit < 8; ++bit) add(65, (visEntry(mode).visCode >> bit) & 1 ? 1084 : 917);
  add(65, 994);
  return tones;
}

void expectVisHeader(const Sent& sent, int mode) {
  ASSERT_GE(sent.slots.size(), kVisSlots);
  const std::vector<uint16_t> tones = visTones(mode);
  for (std::size_t i = 0; i < kVisSlots; ++i) {
    ASSERT_EQ(sent.slots[i].divisor, tones[i]) << "VIS slot " << i;
    ASSERT_EQ(sent.slots[i].length, 1100) << "VIS slot " << i;
  }
}

// Sync states: runs of slots of syncSlotTime in the sync tones that hold line sync.
struct Analysis {
  std::vector<int> syncRuns;
  std::set<int> rows;
  std::vector<int> scanSlots = std::vector<int>(256);
};

Analysis analyse(const Sent& sent, const ModeDescriptor& mode) {
  Analysis a;
  auto inSyncState = [&](const SlotRequest& s) {
    return s.length == mode.syncSlotTime && (s.divisor == 994 || s.divisor == 795 || s.divisor == 627);
  };
  for (std::size_t i = kVisSlots; i < sent.slots.size();) {
    std::size_t j = i;
    bool sync = false;
    for (; j < sent.slots.size() && inSyncState(sent.slots[j]); ++j)
      if (sent.slots[j].divisor == 994) sync = true;
    if (sync) {
      a.syncRuns.push_back(static_cast<int>(j - i));
      i = j;
      continue;
    }
    for (std::size_t k = i; k < std::max(j, i + 1); ++k) {
      a.rows.insert(sent.slots[k].txRow);
      ++a.scanSlots[sent.slots[k].txRow];
    }
    i = std::max(j, i + 1);
  }
  return a;
}

class LineStructure : public TransmitterTest, public ::testing::WithParamInterface<Structure> {};

TEST_P(LineStructure, VisHeaderRowsSyncStatesAndScans) {
  const Structure p = GetParam();
  fill({128, 128, 128});
  const Sent sent = transmitIn(p.mode);
  expectVisHeader(sent, p.mode);
  const Analysis a = analyse(sent, modeDescriptor(p.mode));

  std::set<int> rows;
  for (int r = p.firstRow; r <= p.lastRow; r += p.rowStep) rows.insert(r);
  EXPECT_EQ(a.rows, rows);
  const uint8_t type = modeDescriptor(p.mode).scanType;
  const bool syncAfterLastRow = type != kScanMartin && type != kScanScottie;
  ASSERT_EQ(a.syncRuns.size(), rows.size() + (syncAfterLastRow ? 1 : 0));
  EXPECT_EQ(a.syncRuns.front(), p.firstSyncSlots);
  for (std::size_t i = 1; i < a.syncRuns.size(); ++i) ASSERT_EQ(a.syncRuns[i], p.laterSyncSlots) << "sync state " << i;
  EXPECT_EQ(a.scanSlots[static_cast<std::size_t>(p.firstRow + 50 * p.rowStep)], p.scanSlotsPerRow);
}

INSTANTIATE_TEST_SUITE_P(EveryPictureMode, LineStructure,
                         ::testing::Values(Structure{0, 0, 255, 1, 12, 12, 957}, Structure{1, 0, 255, 1, 12, 12, 480},
                                           Structure{2, 0, 254, 2, 12, 12, 957}, Structure{3, 0, 254, 2, 12, 12, 480},
                                           Structure{4, 2, 254, 2, 25, 25, 160}, Structure{5, 2, 254, 2, 29, 29, 319},
                                           Structure{6, 1, 254, 1, 29, 29, 319}, Structure{7, 2, 254, 2, 15, 14, 639},
                                           Structure{8, 1, 254, 1, 15, 14, 639}, Structure{9, 1, 254, 1, 15, 15, 1276},
                                           Structure{10, 1, 254, 1, 16, 16, 957}, Structure{11, 0, 254, 1, 22, 22, 957},
                                           Structure{12, 0, 254, 1, 22, 22, 480}, Structure{13, 0, 254, 2, 22, 22, 957},
                                           Structure{14, 0, 254, 2, 22, 22, 480}, Structure{15, 0, 254, 1, 22, 22, 957},
                                           Structure{16, 15, 253, 2, 22, 22, 160}, Structure{17, 15, 253, 2, 28, 28, 319},
                                           Structure{18, 14, 254, 1, 42, 42, 319}, Structure{19, 14, 254, 1, 27, 27, 319},
                                           Structure{20, 15, 253, 2, 22, 22, 251}, Structure{21, 15, 253, 2, 29, 28, 665},
                                           Structure{22, 14, 254, 1, 44, 43, 501}, Structure{23, 14, 254, 1, 27, 26, 667}),
                         [](const ::testing::TestParamInfo<Structure>& param) { return "Mode" + std::to_string(param.param.mode); });

class DamagedTable : public TransmitterTest {};

TEST_F(DamagedTable, StatesWhoseCounterStartsBeyondTheirSlotCountStillEnd) {
  // SC-2 60 carries 1 into every sync state after the first, Robot 36 carries 1 too; with one
  // sync slot and no separator slots the counter is beyond both counts from the start.
  modeDescriptor(8).syncSlots = 1;
  modeDescriptor(8).porchSlot = 1;
  modeDescriptor(22).separatorSlots = 0;
  fill({128, 128, 128});
  for (int mode : {8, 22}) {
    const Sent sent = transmitIn(mode);
    EXPECT_LT(sent.slots.size(), kVisSlots + 255 * 1400) << "mode " << mode;
    EXPECT_EQ(sent.result, 'x');
  }
}

class VisOnly : public TransmitterTest {};

TEST_F(VisOnly, ScOneColourModesSendTheVisHeaderAndStop) {
  for (int mode : {24, 25, 26}) {
    const Sent sent = transmitIn(mode);
    expectVisHeader(sent, mode);
    EXPECT_EQ(sent.slots.size(), kVisSlots) << "mode " << mode;
    EXPECT_EQ(sent.result, 'x');
  }
}

}  // namespace
}  // namespace quelm::testing
