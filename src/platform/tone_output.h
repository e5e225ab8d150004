// The transmit output: the transmitter's tones rendered as audio into a sink, in one of two ways.
// - Half periods: each half period of the tone generator becomes half a turn of a sine, so the
//   zero crossings fall exactly on the square wave's edges; a half period that does not reach
//   the radio is silence.
// - Slot tones: the tone schedule itself, a sine of continuous phase whose frequency changes
//   exactly where the transmitter says the next tone begins, so a tone is neither moved nor
//   bent by the square wave's edges (the square wave still runs and still feeds TxD).
// Timer counts map to audio time as the receive side maps them back:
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

enum class ToneRendering { HalfPeriods, SlotTones };

// From count `start` on the tone is the one of divisor `divisor` (half period in counts).
struct ToneSlot {
  uint64_t start;
  uint16_t divisor;
  bool audible;
};

struct ToneOutput {
  std::unique_ptr<AudioSink> sink;  // none: nothing is rendered
  double countsPerSample = 0;
  uint64_t origin = 0;      // virtual count of sample 0
  uint64_t nextSample = 0;  // the next sample to render
  std::vector<float> block;
  std::string error;  // the first failure of the output opened last (kept after it is closed)
  bool lost = false;  // the sink failed while the tone was written into it (a device gone)
  ToneRendering rendering = ToneRendering::HalfPeriods;
  std::vector<ToneSlot> slots;  // slot tones: the one sounding first, then those announced
  double slotPhase = 0;         // turns of the sounding tone at its start
};

ToneOutput& toneOutput();

// Renders from the virtual counter's present count on into `sink` (none: no output).
void attachToneOutput(std::unique_ptr<AudioSink> sink, double clockCorrectionPpm,
                      ToneRendering rendering = ToneRendering::HalfPeriods);
// The same with the output the settings choose, slot tones with on_air standard. When it cannot
// be opened nothing is rendered, `message` says why and the failure is kept as the output's
// error; otherwise `message` is empty.
void openToneOutput(const PlatformSettings& settings, double clockCorrectionPpm, std::string& message);
void renderToneHalfPeriod(const ToneHalfPeriod& half);
// Slot tones: announces the next tone (its start not before the last one's) and renders up to
// the present count. Samples before the first announced start take the first tone.
void renderToneSlot(const ToneSlot& slot);
// Hands on what is left (slot tones: up to the present count and on to the tone's next zero
// crossing), lets it play out and closes the sink; false with the first failure of this output
// in `error`.
bool detachToneOutput(std::string& error);

}  // namespace quelm::platform
