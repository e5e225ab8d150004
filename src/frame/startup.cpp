/*
 * Takes the program from its command line to the main key loop. The checks run while messages can
 * still go to standard output, and each refusal returns before the display mode is changed. After
 * the mode is set, the configuration is loaded, then the callbacks are registered and the main
 * screen is drawn, and only then can error windows and the callsign prompt appear. The order
 * matters, because later steps read the display description and configuration that earlier ones
 * filled.
 */
#include "frame/startup.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/key_input.h"
#include "core/station_config.h"
#include "core/station_state.h"
#include "core/xms.h"
#include "files/auto_name.h"
#include "files/file_screens.h"
#include "files/imaging.h"
#include "frame/command_line.h"
#include "frame/function_keys.h"
#include "frame/main_loop.h"
#include "gfx/display_info.h"
#include "gfx/text.h"
#include "gfx/vesa_setup.h"
#include "gfx/widgets.h"
#include "loadsave/load_screen.h"
#include "loadsave/save_screen.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pc_operations.h"
#include "platform/settings.h"
#include "platform/termination.h"
#include "reception/receive_control.h"
#include "rx/row_format.h"
#include "station/exit_path.h"
#include "station/further_mode_setting.h"
#include "station/main_screen.h"
#include "station/station_keys.h"
#include "store/icon_transfer.h"
#include "store/rx_stack_disk.h"
#include "tools/overlay_text.h"
#include "tools/text_editor.h"

namespace quelm {

namespace {

constexpr char kBel = '\a';

void say(const char* text) { std::fputs(text, stdout); }

void sayAndWaitForKey() {
  // The message may still sit in the output buffer, so it is flushed before the wait blocks.
  std::fflush(stdout);
  platform::waitForConsoleKey();
}

// Only sets a flag; the code that waits for keys looks at it later and decides what a break means
// there.
void onCtrlBreak() { station().breakPressed = 1; }

// The largest block of conventional memory, in kilobytes, must hold the station's code.
bool enoughConventionalMemory() {
  // A paragraph is 16 bytes, so 64 of them make a kilobyte: 7680 paragraphs give 120 and pass,
  // 7679 give 119 and do not.
  const unsigned paragraphs = platform::largestConventionalBlockParagraphs();
  if (paragraphs / 64 >= 120) return true;
  say("\nNot enough conventional DOS-memory.");
  say("\nThis program needs 520K DOS-memory for executable code.");
  return false;
}

// The VESA check: 0, 1 and 2 refuse, anything else is the mode to set.
uint16_t detectDisplay() {
  // The three refusal codes all become 0 for the caller, which therefore has a single value to
  // test.
  const uint16_t result = DetectVesa();
  switch (result) {
    case 0:
      std::putchar(kBel);
      say("\nThis program requires a VESA 1.2 or hihger compatible");
      say("\nSuperVGA supporting one of the following VESA-modes:");
      say("\n     * Mode 272 (640*480  32768 colors),");
      say("\n     * Mode 273 (640*480  65536 colors),");
      say("\n     * Mode 274 (640*480  16,7 Mio. colors.");
      say("\nTry installing the Universal VESA VBE for your video card,");
      say("\nor contact your video card vendor and ask for a suitable TSR !");
      return 0;
    case 1:
      std::putchar(kBel);
      say("\nUnusual video-RAM organisation");
      return 0;
    case 2:
      std::putchar(kBel);
      say("\nThe requested VESA-Mode is not supported");
      return 0;
    default:
      return result;
  }
}

bool enoughExtendedMemory() {
  // The driver is looked for first; the amount of free memory is asked for only when one was
  // found.
  if (XmsDetect() == 0) {
    std::putchar(kBel);
    say("\nThe program needs at least 1MB extended memory !");
    say("\nBe sure that the HIMEM.SYS driver is inttalled in config.sys.");
    sayAndWaitForKey();
    return false;
  }
  if (XmsFreeKb() < 1024) {
    std::putchar(kBel);
    say("\nThis program requires at least 1MB extended (XMS) memory. ");
    say("\nBe sure that HIMEM.SYS is inttalled in config.sys.");
    say("\nDecrease the size of SMARTDRIVE and/or VDISK.");
    sayAndWaitForKey();
    return false;
  }
  return true;
}

bool setDisplayMode(uint16_t mode) {
  switch (SetVesaMode(mode)) {
    case 0: return true;
    case 1: say("\nError by reading current VESA-mode !"); return false;
    case 2: say("\nError by switching to the VESA mode !"); return false;
    default: say("\nSet VESA-Mode: Bad error-code !"); return false;
  }
}

// A key QUELM.INI does not know (a typing error, most often) is told once on screen at start,
// the first of them by name; standard error has them all.
void tellUnknownSettingsKey() {
  const std::vector<std::string>& unknown = platform::unknownSettingsKeys();
  if (unknown.empty()) return;
  // The name is cut to 32 characters, which keeps the whole message to at most 57 however long the
  // key in the file is.
  const std::string message = "QUELM.INI: unknown key \"" + unknown.front().substr(0, 32) + "\"";
  ShowErrorWindow(message.c_str(), 80, 56);
}

}  // namespace

// Needs the display description from DetectVesa and the configuration from loadConfig, so
// stationMain calls it after both.
void initialiseStation() {
  platform::programTimerChannel0();
  platform::setBreakHandler(onCtrlBreak);
  // A termination signal and a break exit both lead to exitStation, so the two ways out share one
  // path.
  platform::onTerminationSignal(exitStation);
  fillOverlayTextWithSpaces();
  // The row format follows from the mode and its pixel size, so it is set here before the main
  // screen is drawn.
  setRowFormat(formatOf(displayInfo().vesaMode, displayInfo().bytesPerPixel));
  setReceivePoll(receiverForeground);
  setBreakExit(exitStation);
  setFunctionKeyCommand(functionKeyCommand);
  setTextEditor(textEditor);
  setIconFileScreens(OpenLoadScreen, OpenSaveScreen);
  // Reports twice: standard error names the file, and the window tells the operator on screen.
  setConfigSaveErrorHandler([] {
    std::fprintf(stderr, "quelm: %s could not be written; the file there is kept as it was\n", kConfigFileName);
    ShowDiskErrorWindow(" File could not be written ");
  });
  noteStartPlace();
  copyOutConfig();
  takeFurtherModeSetting();
  RefreshNextName();
  drawMainScreen(0);
  // Comes last, when the main screen is already drawn.
  if (stackKeptOnDisk()) restoreRxStackFromDisk();
}

void firstStartCallsignPrompt() {
  // Four rows of exactly 30 bytes, each a zero-terminated string padded to full length. The last
  // row is written one byte shorter because the literal's own terminating zero completes it; the
  // assertion below catches a row of the wrong length.
  static const char kLines[] =
      "         Login Window        \0"
      " Please enter your callsign! \0"
      " \0                            "
      " \0                           ";
  static_assert(sizeof(kLines) == 4 * 30);
  OpenTextWindow(kLines, 50, 280, 4);
  // Character n of the field stands at 122 + 9 * n, so the eighth and last (n = 7) is drawn at
  // 185.
  constexpr int kFieldX = 122, kFieldY = 322, kCell = 9, kColours = 4;
  textCursor() = {kFieldX, kFieldY};
  DrawText("........", kMediumFont, kColours);

  // Eight characters and a zero; count never passes 8, so the text stays terminated.
  char entered[9] = {};
  int count = 0;
  for (;;) {
    const uint8_t key = waitKey();
    // The flag is looked at only after waitKey returns, and before the key itself is used.
    if (station().breakPressed) exitStation();
    if (key == kKeyReturn) break;
    if (key == 0) {  // an extended key: its scan code is no character
      waitKey();
      continue;
    }
    if (key == kKeyBackspace) {
      if (count > 0) {
        entered[--count] = '\0';
        // The cursor is worked out from count each time, so the dot lands on the cell just emptied
        // wherever the last drawing left the cursor.
        textCursor() = {kFieldX + kCell * count, kFieldY};
        DrawChar('.', kMediumFont, kColours);
      }
      continue;
    }
    // A slash is taken only after six characters, which leaves room for one more behind it in the
    // eight-character field.
    const bool accepted = std::isalnum(key) || (key == '/' && count >= 6);
    if (!accepted || count >= 8) continue;
    textCursor() = {kFieldX + kCell * count, kFieldY};
    DrawChar(key, kMediumFont, kColours);
    entered[count++] = static_cast<char>(key);
  }
  // An empty entry leaves the built-in callsign in place.
  if (count > 0) {
    for (int i = 0; i < count; ++i) entered[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(entered[i])));
    // All nine bytes are copied, so the zeros behind a short entry wipe out the rest of the former
    // callsign. The working copy and the record must both get it to stay in step.
    std::memcpy(workingConfig().callsign.data(), entered, sizeof entered);
    std::memcpy(configRecord().callsign.data(), entered, sizeof entered);
  }
  // Set even when nothing was entered.
  workingConfig().configSaveForced = 1;
  CloseTextWindow();
}

int stationMain(int argc, const char* const* argv, bool (*readyToStart)()) {
  // Must come before the header text is stored below, since that is part of the station state.
  resetStationState();
  const CommandLine line = parseCommandLine(argc, argv);
  if (!line.refusal.empty()) {
    say(line.refusal.c_str());
    return 0;
  }
  station().headerText = line.headerText;
  // Stored ahead of detectDisplay so that the request is in place when DetectVesa runs.
  displayInfo().requestedVesaMode = line.requestedVesaMode;
  if (!enoughConventionalMemory()) return 0;
  const uint16_t mode = detectDisplay();
  if (mode == 0 || !enoughExtendedMemory()) return 0;
  if (readyToStart && !readyToStart()) return 1;
  if (!setDisplayMode(mode)) return 0;

  // Runs before loadConfig so that a file cut short is out of the way when the configuration is
  // read; its message waits until there is a screen to show it on.
  const bool setAside = setAsideShortConfig();
  const bool firstStart = loadConfig();
  workingConfig().callsign = configRecord().callsign;  // the built-in one on a first start
  initialiseStation();
  if (setAside) ShowErrorWindow("mode_def.cfg cut short: kept as .bad", 80, 56);
  tellUnknownSettingsKey();
  if (firstStart) firstStartCallsignPrompt();
  RegisterFilters();
  station().stationState = kStateIdle;
  // Does not return, so no exit code follows.
  mainKeyLoop();
}

}  // namespace quelm
