// Reception without a screen: sets the receiver up as the receive start does, runs it over an
// audio source as fast as the source gives samples, and gathers the pictures.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_source.h"
#include "modes/mode_clock.h"
#include "platform/edge_generator.h"
#include "platform/settings.h"
#include "platform/receive_poll.h"
#include "rx/picture_collector.h"
#include "rx/robot_colour_levels.h"

namespace quelm {

struct HeadlessReception {
  StationClock clock{};
  RobotLevels robotLevels = RobotLevels::Auto;
  bool publishedRobotColour = true;
  bool standardLines = true;
  bool followSignal = true;  // sync track, frequency correction, no pictures of noise
  platform::ComparatorSettings comparator{};
  platform::Demodulator demodulator = platform::Demodulator::Frequency;
};

// The reception the platform settings choose: clock, Robot levels and colour arithmetic, Scottie
// lines, input filter and demodulator, as the station receives.
HeadlessReception headlessReceptionFor(const platform::PlatformSettings& settings);

// Puts the reception's choices (clock, Robot levels and colour arithmetic, Scottie lines) into
// the receiver record, before its mode is loaded; the station's start of reception does the same.
void takeReceptionChoices(const HeadlessReception& settings);

// Receives in the working configuration's current mode, with its VIS switching and F-Run
// settings, until the source ends and the receiver has finished the picture in progress: after
// the end, silence follows (as from a sound card) until the picture has ended or taken all the
// lines of its mode, for at most 5 seconds. The machine model, the virtual clock and the
// receiver are reset first.
// Returns why the source ended early (a damaged recording), empty when it did not.
std::string receiveHeadless(std::unique_ptr<platform::AudioSource> source, const HeadlessReception& settings,
                            PictureCollector& collector);

}  // namespace quelm
