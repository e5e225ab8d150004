// The line decoder: one step per sample, a state machine per line structure (scan type). It
// counts samples, tells the demodulator how long the next sample is, collects the colour
// channels of a line and writes finished screen pixels into the row ring.
#pragma once

namespace quelm {

// One step for the sample just converted; then one step of the VIS decoder.
void decodeSample();
// Makes mode m the current mode and sets demodulator, decoder and synchronisation up for it,
// and the receive input's clock to the mode's correction. A mode without a picture decoder
// (scan type 2) starts the mode search.
void loadReceiveMode(int m);

}  // namespace quelm
