// The spectrum of the receive input for a waterfall: while switched on, the receive poll hands
// every block of audio it reads to it, and one row of band levels is ready for every 40 ms of
// signal. Switched off (the default) it costs nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace quelm::platform {

// Switches the tap on (forgetting what it had) or off.
void tapReceiveSpectrum(bool on);
// The receive poll's hand-over: `n` samples at `sampleRate`.
void noteReceivedAudio(const float* samples, std::size_t n, int sampleRate);
// The next row when 40 ms of signal have come since the last: the level in dB (0 full scale) of
// `columns` equally spaced frequencies from `lowHz` to `highHz`, over the last 43 ms
// averaged down to about 12 kHz (Hann window). False when no row is due.
bool nextSpectrumRow(double lowHz, double highHz, int columns, std::vector<float>& levels);

}  // namespace quelm::platform
