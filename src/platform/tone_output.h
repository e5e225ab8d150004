// The transmit output: the tone generator's half periods rendered as audio into a sink. Each
// half period becomes half a turn of a sine, so the zero crossings fall exactly on the square
// wave's edges and the output is clean without moving the timing; a half period that does not
// reach the radio is silence. Timer counts map to audio time as the receive side maps them back:
// seconds = counts / (2,386,360 x (1 + ppm / 1,000,000)).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_sink.h"
#include "platform/pc_model.h"
#include "platform/settings.h"

namespace quelm::platform {

inline constexpr float kToneAmplitude = 0.5f;

struct ToneOutput {
  std::unique_ptr<AudioSink> sink;  // none: nothing is rendered
  double countsPerSample = 0;
  uint64_t origin = 0;      // virtual count of sample 0
  uint64_t nextSample = 0;  // the next sample to render
  std::vector<float> block;
  std::string error;  // the first failure of the output opened last (kept after it is closed)
};

ToneOutput& toneOutput();

// Renders from the virtual counter's present count on into `sink` (none: no output).
void attachToneOutput(std::unique_ptr<AudioSink> sink, double clockCorrectionPpm);
// The same with the output the settings choose. When it cannot be opened nothing is rendered,
// `message` says why and the failure is kept as the output's error; otherwise `message` is empty.
void openToneOutput(const PlatformSettings& settings, std::string& message);
void renderToneHalfPeriod(const ToneHalfPeriod& half);
// Hands on what is left, lets it play out and closes the sink; false with the first failure of
// this output in `error`.
bool detachToneOutput(std::string& error);

}  // namespace quelm::platform
