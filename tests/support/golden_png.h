// Screenshots compared with the committed PNGs in tests/data/. Set QUELM_UPDATE_GOLDEN=1 to
// write them anew after a deliberate change, and look at them.
#pragma once

#include <string>

namespace quelm::testing {

// Writes the screen as a PNG and expects it to equal tests/data/<name> pixel for pixel.
void expectScreenMatchesGolden(const std::string& name);

}  // namespace quelm::testing
