// The two resets of the decoder: a new line-phase search, and a new picture.
#pragma once

namespace quelm {

// Starts a new lock search (and VIS leader recognition) in decoder state 1.
void syncReset();
// As syncReset, and the picture starts again at row 0.
void pictureReset();

}  // namespace quelm
