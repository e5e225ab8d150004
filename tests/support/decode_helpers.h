// Running the receiver over generated signals in tests, and measuring what came out.
#pragma once

#include <vector>

#include "modes/mode_clock.h"
#include "rx/headless_reception.h"
#include "rx/picture_collector.h"
#include "sstv_signal.h"
#include "test_picture.h"

namespace quelm::testing {

// A clean station: default configuration (current mode `mode`, F-Run and VIS switching on),
// 32-bit screen format.
void resetStation(int mode);

// Receives `samples` headless; returns the collector with the pictures and row numbers.
PictureCollector receiveSamples(std::vector<float> samples, int sampleRate, const StationClock& clock = {},
                                platform::Demodulator demodulator = HeadlessReception{}.demodulator);

// A VIS header of `mode` and the first four lines of `picture`, between short silences, in white
// noise of the given SNR: what the header tests in noise receive.
std::vector<float> headerInNoise(int mode, const TestPicture& picture, int sampleRate, double snrDb, unsigned seed);

// The whole picture of a mode with a size of its own, as a test picture.
TestPicture fullPicture(const ReceivedPicture& picture);

// A pixel of a decoded picture (32-bit screen format).
Rgb decodedPixel(const ReceivedPicture& picture, int x, int y);

// The mean colour of the middle half of colour bar `bar` over rows [first, last].
Rgb barColour(const ReceivedPicture& picture, int bar, int first, int last);

// The mean position (in columns, with fraction) of the seven bar edges in row y: where each
// channel that changes by at least 128 between neighbouring bars passes the midpoint. With
// `onlyChannel` (0 red, 1 green, 2 blue) the edges of that channel alone; for each channel they
// lie around the same column, the middle of the picture.
double barEdgePosition(const ReceivedPicture& picture, int y, bool monochrome, int onlyChannel = -1);

}  // namespace quelm::testing
