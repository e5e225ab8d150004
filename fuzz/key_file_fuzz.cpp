// Key files: any text is read into steps or refused with a message naming its line.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_script.h"

using namespace quelm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ScriptStep> steps;
  std::string error;
  if (!parseKeyScript(in, "keys.txt", steps, error) && error.empty()) std::abort();
  for (const ScriptStep& step : steps)
    if (step.kind == ScriptStep::Kind::Key && step.key.empty()) std::abort();
  return 0;
}
