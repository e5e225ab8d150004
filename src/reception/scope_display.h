// The receive scope in the top right of the main screen: a trace of the levels along one line,
// or a histogram of the levels that shows sync, black and white at a glance.
#pragma once

#include <cstdint>

namespace quelm {

// 0, 32 (trace) or 1024 (histogram), from the configured scope bits.
uint16_t configuredScopeMode();
// Clears the scope area to grey 90 and draws the frame of the mode.
void drawScopeFrame(uint16_t scopeMode);
// Draws what the receiver fed in since the last call.
void updateScope();
// The shown trace and histogram forgotten (a new frame was drawn).
void resetScopeDisplay();

}  // namespace quelm
