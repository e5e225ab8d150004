#include "screen/function_keys.h"

namespace quelm {

// The commands are not built yet.
void functionKeyCommand(uint8_t) {}

}  // namespace quelm
