/*
 * Shows the station's settings in a dialog, lets the operator step through them by key, and stores
 * or drops the result. The settings are unpacked from the working configuration into a Choices
 * copy, which the arrow keys change and redraw; storeChoices packs it back on Ctrl-Return, and
 * Escape simply abandons it. Ctrl-D ignores the copy and restores the defaults in the
 * configuration itself. The screen under the dialog is saved before the first drawing and put back
 * on leaving the loop.
 */
#include "screen/configuration_dialog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "controls/receive_options.h"
#include "core/key_input.h"
#include "core/mode_records.h"
#include "core/port_tables.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "core/xms.h"
#include "files/auto_name.h"
#include "files/file_screens.h"
#include "gfx/display_info.h"
#include "gfx/draw.h"
#include "gfx/pixel_access.h"
#include "gfx/row_buffer.h"
#include "gfx/saved_areas.h"
#include "gfx/text.h"
#include "gfx/widgets.h"
#include "modes/mode_table.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/virtual_counter.h"
#include "screen/sound_device_list.h"
#include "station/exit_path.h"
#include "station/main_screen.h"

namespace quelm {

namespace {

// The order is shared by kFieldRows, kFieldLabels and Choices::value, which are all indexed by it,
// and it is also the order in which Up and Down visit the fields. A new field goes before
// kFieldCount, with an entry in both tables and a case in each switch whose default would
// otherwise treat it as Save-image.
enum Field { kDemodulator, kInterrupt, kModulator, kPtt, kGreyScale, kShowDir, kFastSave, kSaveImage, kFieldCount };

constexpr int kFieldRows[kFieldCount] = {201, 214, 227, 240, 258, 271, 284, 297};
constexpr const char* kFieldLabels[kFieldCount] = {"Demodulator:", "Interrupt:", "Modulator:", "PTT Control:",
                                                   "Gray-scale:",  "Show dir:",  "Fast-save:", "Save-image:"};

// The index is a pair of bits: 1 for the speaker, 2 for TxD, so 3 is both. fromSettings and
// storeChoices rely on this.
constexpr const char* kModulatorTexts[4] = {"OFF           ", "PC-SPEAKER    ", "COM_x TxD-PIN ", "COM_x TxD+SPKR"};
constexpr const char* kPttTexts[2] = {"OFF          ", "COM_x RTS-PIN"};
constexpr const char* kOnOffTexts[2] = {"OFF          ", "ON           "};
constexpr const char* kFastSaveTexts[4] = {"OFF          ", "FAST SAVE    ", "AUTO SAVE    ", "FAST & AUTO  "};
constexpr const char* kSaveImageTexts[8] = {"JPG LOW-Q    ", "JPG MEDIUM-Q ", "JPG HIGH-Q   ", "CMP LOW-Q    ",
                                            "CMP MEDIUM-Q ", "CMP HIGH-Q   ", "BMP (24-bit) ", "TIF (24-bit) "};

constexpr const char* kKeyHelp[5][2] = {{"Up/Down", "Select field"},
                                        {"<-/->", "Change field"},
                                        {"Escape", "Exit no change"},
                                        {"Ctrl-Return", "Exit and store"},
                                        {"Ctrl-D", "Set default"}};

constexpr int kLabelColumn = 71;
constexpr int kValueColumn = 163;

// The eight values as the dialog edits them, taken from and stored into the working settings.
struct Choices {
  // Each value is an index into its field's list of texts.
  int value[kFieldCount] = {};
};

Choices fromSettings(const WorkingConfig& w) {
  const uint16_t f = w.stationFlags;
  Choices c;
  c.value[kDemodulator] = w.comPortIndex;
  c.value[kInterrupt] = w.irqIndex;
  c.value[kModulator] = (f & kFlagSpeaker ? 1 : 0) | (f & kFlagTxd ? 2 : 0);
  c.value[kPtt] = f & kFlagRtsKeying ? 1 : 0;
  c.value[kGreyScale] = f & kFlagGreyScale ? 1 : 0;
  c.value[kShowDir] = f & kFlagShowDirectory ? 1 : 0;
  // The save option takes two bits of the flags and the save format three, hence the masks 3 and
  // 7; the values fit the lists of four and eight texts exactly.
  c.value[kFastSave] = (f >> kSaveOptionShift) & 3;
  c.value[kSaveImage] = (f >> kSaveFormatShift) & 7;
  return c;
}

void smallText(int x, int y, const char* text, int colour) {
  textCursor() = {x, y};
  DrawText(text, kSmallFont, colour);
}

// The value is not checked against the list's length: it has to be in range already, as
// changeValue leaves it.
const char* valueText(int field, int v) {
  switch (field) {
    case kDemodulator: return kSerialPorts[v].label;
    case kInterrupt: return kInterruptLines[v].label;
    case kModulator: return kModulatorTexts[v];
    case kPtt: return kPttTexts[v];
    case kGreyScale:
    case kShowDir: return kOnOffTexts[v];
    case kFastSave: return kFastSaveTexts[v];
    default: return kSaveImageTexts[v];
  }
}

// The value's text, with the port digit in place of the x where a list names the port.
void drawValue(const Choices& c, int field) {
  // A copy is needed because the listed texts are constant and the port digit is written into
  // them. Port index 0 shows as 1, so index 2 turns COM_x into COM_3.
  char text[16];
  std::snprintf(text, sizeof text, "%s", valueText(field, c.value[field]));
  if (char* x = std::strchr(text, 'x'); x && (field == kModulator || field == kPtt))
    *x = static_cast<char>('1' + c.value[kDemodulator]);
  smallText(kValueColumn, kFieldRows[field], text, 4);
}

// The outline runs one pixel outside the field's bevel frame. Drawn in the dialog's own background
// grey, it wipes out the highlight of a field no longer selected.
void drawOutline(int field, bool selected) {
  const int y = kFieldRows[field];
  if (selected) DrawRectOutline(159, y - 3, 262, y + 9, 255, 80, 0);
  else DrawRectOutline(159, y - 3, 262, y + 9, 128, 128, 128);
}

void changeValue(Choices& c, int field, bool right) {
  int& v = c.value[field];
  switch (field) {
    // The mask wraps both ways over eight ports: 7 + 1 gives 0, and 0 - 1 gives 7. The interrupt
    // list has nine entries, 0 to 8, so it wraps by comparison instead.
    case kDemodulator: v = (v + (right ? 1 : -1)) & 7; break;
    case kInterrupt: v = right ? (v == 8 ? 0 : v + 1) : (v == 0 ? 8 : v - 1); break;
    case kModulator: v = right ? (v == 3 ? 0 : v + 1) : (v == 0 ? 3 : v - 1); break;
    case kPtt:
    case kGreyScale:
    case kShowDir: v ^= 1; break;
    // Right switches between 0 and 1, and takes 2 or 3 back to 0. Left counts down and goes from 0
    // to 1, so the values 2 and 3 can come from the stored settings but are not reached from 0 or
    // 1.
    case kFastSave: v = right ? (v == 0 ? 1 : 0) : (v == 0 ? 1 : v - 1); break;
    default: v = right ? (v == 7 ? 0 : v + 1) : (v == 0 ? 7 : v - 1); break;
  }
  drawValue(c, field);
  if (field != kDemodulator) return;
  // A new port brings the interrupt of the same index with it, replacing an earlier choice;
  // another interrupt has to be chosen after the port. The modulator and PTT texts are redrawn
  // only when they name the port.
  c.value[kInterrupt] = v;
  drawValue(c, kInterrupt);
  if (c.value[kModulator] >= 2) drawValue(c, kModulator);
  if (c.value[kPtt]) drawValue(c, kPtt);
}

// Timer counts elapsed since `start`, at the timer's rate; at least 1.
uint32_t countsSince(std::chrono::steady_clock::time_point start) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  // Multiplying before dividing keeps the counts of intervals far below a second. The floor of 1
  // protects the divisions in speedFactors.
  const auto counts = static_cast<uint64_t>(ns) * platform::kCountsPerSecond / 1000000000ull;
  return counts > 0 ? static_cast<uint32_t>(counts) : 1;
}

// 319 black pixels one by one, and one row written whole, on screen row 149.
std::array<uint32_t, 2> speedFactors() {
  // Each figure is a constant divided by the counts taken, so a faster screen scores higher: 616
  // counts for the single pixels give 308000 / 616 = 500, while 308 counts would give 1000 and are
  // shown as 999.
  auto start = std::chrono::steady_clock::now();
  for (int x = 0; x < 319; ++x) PutPixel(x, 149, 0, 0, 0);
  const uint32_t t1 = countsSince(start);
  start = std::chrono::steady_clock::now();
  RowBuffer().fill(0);
  WriteRow(149, 0, 319);
  const uint32_t t2 = countsSince(start);
  // Today's machines give figures of five digits and more, which would run out of the dialog.
  return {std::min(308000 / t1, 999u), std::min(30000 / t2, 999u)};
}

const char* vesaModeName(uint16_t mode) {
  switch (mode) {
    case kVesaMode15Bit: return "32.000";
    case kVesaMode16Bit: return "64.000";
    default: return "16 mio.";
  }
}

void drawInformation() {
  char text[32];
  const std::array<uint32_t, 2> speed = speedFactors();
  smallText(kLabelColumn, 315, "VD-720 addr:", 3);
  smallText(kValueColumn, 315, "300 hex", 4);
  smallText(kLabelColumn, 328, "VESA-mode:  ", 3);
  std::snprintf(text, sizeof text, "%3d %s", displayInfo().vesaMode, vesaModeName(displayInfo().vesaMode));
  smallText(kValueColumn, 328, text, 4);
  smallText(kLabelColumn, 341, "DOS-memory: ", 3);
  // A paragraph is 16 bytes, so 64 of them make a Kbyte: 40960 paragraphs show as 640.
  std::snprintf(text, sizeof text, "%3u Kbyte", platform::largestConventionalBlockParagraphs() >> 6);
  smallText(kValueColumn, 341, text, 4);
  smallText(kLabelColumn, 354, "XMS-memory: ", 3);
  std::snprintf(text, sizeof text, "%3u Kbyte", XmsFreeKb());
  smallText(kValueColumn, 354, text, 4);
  smallText(kLabelColumn, 367, "Speed-factor", 3);
  std::snprintf(text, sizeof text, "%3u  VGA=%3u", speed[0], speed[1]);
  smallText(kValueColumn, 367, text, 4);
}

void drawDialog(const Choices& c) {
  // The background goes first, since everything after it is drawn on top.
  FillRect(63, 175, 270, 438, 128, 128, 128);
  DrawBevelFrame({65, 177, 204, 260, kFrameSunken, 2});
  LabelBox title;
  title.x = 65;
  title.y = 177;
  title.width = 204;
  title.height = 19;
  title.style = 1;
  title.border = 1;
  DrawLabelBox(title);
  smallText(103, 183, "Set configuration", 0);
  for (int field = 0; field < kFieldCount; ++field) {
    const int y = kFieldRows[field];
    smallText(kLabelColumn, y, kFieldLabels[field], 3);
    DrawBevelFrame({160, static_cast<int16_t>(y - 2), 102, 11, kFrameSunken, 1});
    drawValue(c, field);
    // The highlight starts on the demodulator, which has to agree with the initial `selected` in
    // configurationDialog.
    drawOutline(field, field == kDemodulator);
  }
  for (int y : {252, 309, 379}) DrawHLine(65, 266, y, 64, 64, 64);
  drawInformation();
  for (int i = 0; i < 5; ++i) {
    smallText(kLabelColumn, 384 + 10 * i, kKeyHelp[i][0], 3);
    smallText(kValueColumn, 384 + 10 * i, kKeyHelp[i][1], 4);
  }
}

void setFlag(uint16_t& flags, uint16_t bit, bool on) { flags = static_cast<uint16_t>(on ? flags | bit : flags & ~bit); }

// Changes the working settings in memory; in this dialog only setDefaults calls saveConfig.
void storeChoices(const Choices& c, int selected) {
  WorkingConfig& w = workingConfig();
  w.comPortIndex = static_cast<uint16_t>(c.value[kDemodulator]);
  w.irqIndex = static_cast<uint16_t>(c.value[kInterrupt]);
  uint16_t& f = w.stationFlags;
  setFlag(f, kFlagSpeaker, c.value[kModulator] & 1);
  setFlag(f, kFlagTxd, c.value[kModulator] & 2);
  setFlag(f, kFlagRtsKeying, c.value[kPtt]);
  setFlag(f, kFlagGreyScale, c.value[kGreyScale]);
  setFlag(f, kFlagShowDirectory, c.value[kShowDir]);
  // The old two bits are cleared before the new value is put in; an OR alone would turn a change
  // from 1 to 0 into no change.
  f = static_cast<uint16_t>((f & ~(3u << kSaveOptionShift)) | (c.value[kFastSave] << kSaveOptionShift));
  DrawIndicator(5, f & (1u << kSaveOptionShift) ? kLampBright : kLampDim);
  // What counts is the field selected when Ctrl-Return is pressed, not whether its value changed:
  // leaving from Fast-save restarts both counters at 1.
  if (selected == kFastSave) w.pictureCounter = w.reservedCounter = 1;
  f = static_cast<uint16_t>((f & ~(7u << kSaveFormatShift)) | (c.value[kSaveImage] << kSaveFormatShift));
  // Comes last, when the counters and the save format are already in place.
  RefreshNextName();
}

// The defaults of a new station for port, interrupt, mode and options; counters to 1; the
// drives and directories to where the station started, and the file screens read their lists
// anew. Written to mode_def.cfg at once. The main screen then shows the restored settings: F-Run
// and VIS as a start in that mode has them, the mode field, the lamps and the next name.
void setDefaults() {
  const ConfigFields d = defaultStationConfig().fields;
  // The working settings and the configuration record get the same defaults, so the two agree when
  // saveConfig runs.
  for (ConfigFields* f : {static_cast<ConfigFields*>(&workingConfig()), &configRecord().fields}) {
    f->comPortIndex = d.comPortIndex;
    f->irqIndex = d.irqIndex;
    f->currentMode = d.currentMode;
    f->stationFlags = d.stationFlags;
    f->pictureCounter = f->reservedCounter = 1;
    resetToStartPlace(f->saveDrive, f->savePath);
    resetToStartPlace(f->loadDrive, f->loadPath);
  }
  InvalidateFileLists();
  saveConfig();
  WorkingConfig& w = workingConfig();
  // Done after saving, so the file keeps the default flags as they are, and free run is cleared
  // only in the working settings, for a mode that does not force it.
  if (modeDescriptor(w.currentMode).forceFreeRun == 0) w.stationFlags &= static_cast<uint16_t>(~kFlagFreeRun);
  receiveOptions().vis = w.stationFlags & kFlagVisSwitch ? 1 : 0;
  showStationSettings();
  RefreshNextName();
}

// The next key; a pending Ctrl-Break ends the program.
uint8_t dialogKey() {
  const uint8_t key = waitKey();
  if (station().breakPressed) exitStation();
  return key;
}

}  // namespace

void configurationDialog() {
  // The rectangle is the one drawDialog fills; if the dialog grows, both have to grow together, or
  // its edge stays on the screen.
  const XmsHandle saved = SaveScreenRect(63, 175, 270, 438);
  Choices c = fromSettings(workingConfig());
  drawDialog(c);
  int selected = kDemodulator;
  for (;;) {
    const uint8_t key = dialogKey();
    if (key == kKeyEscape) break;
    if (key == kKeyCtrlReturn) {
      storeChoices(c, selected);
      break;
    }
    if (key == kKeyCtrlD) {
      setDefaults();
      break;
    }
    if (key == 'S' || key == 's') {
      soundDeviceList();
      continue;
    }
    // Other plain keys are ignored. A 0 announces an extended key, and the switch below reads its
    // scan code.
    if (key != 0) continue;
    const int previous = selected;
    switch (dialogKey()) {
      case platform::scan::kUp:
      case platform::scan::kPgUp:
        // The selection stops at the first and last field rather than wrapping, and then no
        // outline is redrawn.
        if (selected > 0) --selected;
        break;
      case platform::scan::kDown:
      case platform::scan::kPgDn:
        if (selected < kFieldCount - 1) ++selected;
        break;
      case platform::scan::kLeft: changeValue(c, selected, false); break;
      case platform::scan::kRight: changeValue(c, selected, true); break;
      default: break;
    }
    if (selected != previous) {
      drawOutline(previous, false);
      drawOutline(selected, true);
    }
  }
  RestoreScreenRect(saved);
}

}  // namespace quelm
