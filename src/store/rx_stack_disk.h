// The received-pictures stack kept across restarts (with on_air = standard): at exit its
// pictures are written into the folder RX_STACK of the station folder as PNG files, oldest
// first, with the list STACK.TXT naming them in order; the next start takes them back onto the
// stack, thumbnails and all. A missing or damaged picture is skipped with a note on standard
// error; the station starts all the same.
#pragma once

namespace quelm {

inline constexpr const char* kStackFolder = "RX_STACK";
inline constexpr const char* kStackListName = "STACK.TXT";

// Whether the settings keep the stack on disk.
bool stackKeptOnDisk();

// Writes the stack's pictures; nothing while the stack is not set up (the files of the last run
// then stay). False when a file could not be written (told on standard error).
bool keepRxStackOnDisk();

// Puts the kept pictures onto the stack, which must be set up and empty. Returns how many.
int restoreRxStackFromDisk();

}  // namespace quelm
