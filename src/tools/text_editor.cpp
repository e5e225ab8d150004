#include "tools/text_editor.h"

namespace quelm {

// The editor is not built yet: it closes at once.
void textEditor(uint8_t) {}

}  // namespace quelm
