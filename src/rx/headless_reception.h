// Reception without a screen: sets the receiver up as the receive start does, runs it over an
// audio source as fast as the source gives samples, and gathers the pictures.
#pragma once

#include <memory>

#include "platform/audio_source.h"
#include "platform/edge_generator.h"
#include "platform/receive_poll.h"
#include "rx/picture_collector.h"

namespace quelm {

struct HeadlessReception {
  double clockCorrectionPpm = 144.5;
  platform::ComparatorSettings comparator{};
  platform::Demodulator demodulator = platform::Demodulator::Frequency;
};

// Receives in the working configuration's current mode, with its VIS switching and F-Run
// settings, until the source ends. The machine model, the virtual clock and the receiver are
// reset first.
void receiveHeadless(std::unique_ptr<platform::AudioSource> source, const HeadlessReception& settings,
                     PictureCollector& collector);

}  // namespace quelm
