// The text overlay editor: callsigns and greetings laid into the TX picture.
#pragma once

#include <cstdint>

namespace quelm {

// key: the plain key or the scan code that opened the editor.
void textEditor(uint8_t key);

}  // namespace quelm
