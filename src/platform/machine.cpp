/*
 * Answers the memory question from the settings and handles the console pause and the exit.
 */
#include "platform/machine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/settings.h"

namespace quelm::platform {

namespace {
void (*terminateHandler)(int) = nullptr;
}

unsigned largestConventionalBlockParagraphs() {
  // 1024 / 16 = 64 paragraphs a kilobyte: 640 gives 40,960.
  return static_cast<unsigned>(platformSettings().conventionalKilobytes) * 64;
}

void waitForConsoleKey() {
  if (!isatty(STDIN_FILENO)) return;
  std::getchar();
}

void terminate(int code) {
  // A handler that returns does not stop the exit.
  if (terminateHandler) terminateHandler(code);
  std::fflush(stdout);
  std::exit(code);
}

void setTerminateHandler(void (*handler)(int)) { terminateHandler = handler; }

}  // namespace quelm::platform
