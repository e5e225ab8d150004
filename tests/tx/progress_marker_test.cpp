// The progress marker on the TX window while a picture goes out, and the window left as it
// was shown when the picture ends or the operator stops it.
#include "core/mode_records.h"
#include "modes/further_modes.h"
#include "modes/mode_table.h"
#include "platform/settings.h"
#include "tx/transmitter_state.h"
#include "tx_fixture.h"

namespace quelm::testing {
namespace {

constexpr uint32_t kOrange = 0xFF4000;

Colour pattern(int x, int row) {
  return {static_cast<uint8_t>(x * 255 / 318), static_cast<uint8_t>(row), static_cast<uint8_t>((x * 7 + row * 3) & 0xFF)};
}

class StoppedPicture : public TransmitterTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedPicture, EscapeStopsAtTheThirdSyncSlotAndTheWindowShowsThePicture) {
  const int mode = GetParam();
  const ModeDescriptor& d = modeDescriptor(mode);
  const bool completesSyncState = d.scanType == kScanLuminance;
  paint(pattern);
  std::vector<uint32_t> shown;
  at(0, [&] { shown = txWindow(); });  // the header label drawn, nothing sent yet
  const Sent whole = transmitIn(mode);
  EXPECT_EQ(txWindow(), shown) << "after the whole picture";

  restartMachine();
  paint(pattern);
  at(0, [&] { shown = txWindow(); });
  at(whole.counts / 2, [this] { pressKey("Escape"); });
  const Sent stopped = transmitIn(mode);
  EXPECT_EQ(stopped.result, 'x');
  EXPECT_EQ(txWindow(), shown) << "after Escape";
  const SlotRequest& last = stopped.slots.back();
  EXPECT_EQ(last.length, d.syncSlotTime);
  EXPECT_EQ(last.column, completesSyncState ? d.syncSlots - 1 : 2);  // the counter before this slot
  EXPECT_LT(stopped.slots.size(), whole.slots.size() * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(OneModeOfEachScanType, StoppedPicture, ::testing::Values(0, 11, 5, 19, 8, 22, 23),
                         [](const ::testing::TestParamInfo<int>& param) { return "Mode" + std::to_string(param.param); });

class ProgressMarker : public TransmitterTest {};

TEST_F(ProgressMarker, DotsRunAlongTheRowBeingSentAndTheRowBeforeIsRepaired) {
  struct Case {
    int mode;
    uint16_t syncOfRow;  // the moment: a sync state while txRow is this row
    int markedRow;
  };
  // Martin marks during the blue scan before the next sync, Scottie during the blue scan before
  // its own sync, the luminance modes during the scan before the next sync state.
  for (const Case& c : {Case{0, 101, 100}, Case{11, 101, 101}, Case{5, 100, 100}}) {
    SCOPED_TRACE(c.mode);
    restartMachine();
    paint(pattern);
    std::vector<uint32_t> shown, during;
    at(0, [&] { shown = txWindow(); });
    const uint16_t syncSlot = modeDescriptor(c.mode).syncSlotTime;
    when([&] { return transmitter().schedule.txRow == c.syncOfRow && transmitter().emitter.slotLength == syncSlot; },
         [&] { during = txWindow(); });
    transmitIn(c.mode);
    ASSERT_FALSE(during.empty());
    for (int row = 0; row < 256; ++row)
      for (int x = 0; x < 319; ++x) {
        const std::size_t i = static_cast<std::size_t>(row * 319 + x);
        const bool dot = row == c.markedRow && (x & 2) && x < 316;
        ASSERT_EQ(during[i], dot ? kOrange : shown[i]) << "row " << row << " column " << x;
      }
  }
}

TEST_F(ProgressMarker, StopInTheFirstSyncStateOfARobotPictureLeavesRowThirteenAlone) {
  for (int mode : {19, 22}) {
    SCOPED_TRACE(mode);
    restartMachine();
    paint(pattern);
    TxRows& rows = transmitter().schedule.rows;  // left over from an earlier transmission
    for (TxRow* r : {&rows.shownRed, &rows.shownGreen, &rows.shownBlue, &rows.lineRed, &rows.lineGreen, &rows.lineBlue})
      r->fill(7);
    std::vector<uint32_t> shown;
    at(0, [&] { shown = txWindow(); });
    pressKey("Escape");
    transmitIn(mode);
    EXPECT_EQ(txWindow(), shown);
  }
}

// In the PD modes the marker runs along the window row each line is fitted into, while the line's
// first luminance is sent; the window is as painted again after the picture and after Escape
// (with on_air = standard the header label does not stay in it).
// PD 50 (every other row), PD 120 (a row a line) and PD 290 (some rows shared by two lines).
TEST_F(ProgressMarker, InThePdModesItRunsAlongTheFittedRowOfTheLine) {
  platform::platformSettings().onAir = "standard";
  for (int mode : {27, 29, 33}) {
    SCOPED_TRACE(mode);
    const int height = modePictureHeight(mode);
    auto rowOfLine = [height](int line) { return 2 * line * 256 / height; };
    int next = 0;
    while (rowOfLine(next) <= 100) ++next;
    restartMachine();
    paint(pattern);
    const std::vector<uint32_t> painted = txWindow();
    std::vector<uint32_t> shown, during;
    at(0, [&] { shown = txWindow(); });
    when([&] { return transmitter().schedule.txRow == rowOfLine(next); }, [&] { during = txWindow(); });
    const Sent whole = transmitIn(mode);
    ASSERT_FALSE(during.empty());
    for (int row = 0; row < 256; ++row)
      for (int x = 0; x < 319; ++x) {
        const std::size_t i = static_cast<std::size_t>(row * 319 + x);
        const bool dot = row == 100 && (x & 2) && x < 316;
        ASSERT_EQ(during[i], dot ? kOrange : shown[i]) << "row " << row << " column " << x;
      }
    EXPECT_EQ(txWindow(), painted) << "after the whole picture";

    restartMachine();
    paint(pattern);
    at(whole.counts / 2, [this] { pressKey("Escape"); });
    EXPECT_EQ(transmitIn(mode).result, 'x');
    EXPECT_EQ(txWindow(), painted) << "after Escape";
  }
}

}  // namespace
}  // namespace quelm::testing
