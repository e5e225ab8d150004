// The rest of the PC the station checks and leaves: conventional memory, the text console
// before the screen is set, and the return to the operating system.
#pragma once

namespace quelm::platform {

// The largest free block of conventional memory, in 16-byte paragraphs (QUELM.INI
// conventional_kb).
unsigned largestConventionalBlockParagraphs();

// Waits for one key on the console (standard input) so that a refusal can be read; returns
// at once when standard input is not a terminal.
void waitForConsoleKey();

// Ends the program with the code. Tests replace it to watch the exit path.
[[noreturn]] void terminate(int code);
void setTerminateHandler(void (*handler)(int code));

}  // namespace quelm::platform
