/*
 * Gathers the subcommands of quelm-tool in one constant table, where each entry ties a name and
 * its help texts to the function that runs it. Callers get the table as a span and start a command
 * through its run pointer, which yields the exit code. The integer parser beside it serves the
 * commands' numeric options, so they share one strict idea of a valid number.
 */
#include "app/tool_commands.h"

#include <charconv>

namespace quelm {

namespace {

// Neighbouring string literals join into one summary, so only a comma ends a field.
const ToolCommand kCommands[] = {
    {"script", "KEYFILE [--audio-in FILE] [--audio-out FILE] [--shots DIR]",
     "run the whole station headless in its station folder, driven by a key file; receive from "
     "a recording, transmit into a WAV file. The pointer commands of a key file: mouse-move X Y "
     "[STEPS] (screen pixels), mouse-down left|right, mouse-up left|right",
     runScriptCommand},
    {"modes", "", "list the 27 modes with their numbers, short names and line periods", runModesCommand},
    {"decode",
     "RECORDING...|- [--raw --rate R] | --live [--device NAME] [--seconds N] [-o DIR] [--names number|offset] [-j N] "
     "[--mode MODE] [--no-vis] [--min-rows N]",
     "receive the pictures in recordings (WAV, FLAC, Ogg, MP3; - reads a WAV stream or, with --raw, signed 16-bit "
     "mono samples from standard input) or live from the sound card until stopped (Ctrl-C), and write each as a "
     "PNG as it ends, replacing no file: rx_001.png "
     "on after the folder's highest number, or with --names offset after the recording and the picture's place "
     "(REC_0m12s_M1.png); -j N decodes N recordings at a time; keeps pictures of N rows or more (default 201, as the "
     "station's stack); exits 1 when a recording gives none",
     runDecodeCommand},
    {"encode", "PICTURE -m MODE -o OUT.wav [--rate R] [--header TEXT | --no-header]",
     "send a picture as the station sends it (mode number or short name) into a WAV file, its header label "
     "with the callsign of mode_def.cfg, TEXT or none",
     runEncodeCommand},
    {"devices", "", "list the sound devices for capture and playback by the names QUELM.INI takes", runDevicesCommand},
};

}  // namespace

std::span<const ToolCommand> toolCommands() { return kCommands; }

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a number too large for int. On failure `value` keeps what it
// held.
bool parseIntegerArgument(const std::string& text, int low, int high, int& value) {
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

}  // namespace quelm
