/*
 * Opens the sink that the audio output setting names, trying only that one, and puts the reason
 * for a failure into the message.
 */
#include "platform/transmit_output.h"

#include "platform/playback_sink.h"
#include "platform/wav_file_sink.h"

namespace quelm::platform {

std::unique_ptr<AudioSink> openTransmitSink(const PlatformSettings& settings, std::string& message) {
  message.clear();
  std::string why;
  if (settings.audioOutput == "playback") {
    if (auto playback = PlaybackSink::open(settings.audioOutputDevice, settings.audioOutputRate, why)) return playback;
    message = "transmit output: " + why + "; not transmitting";
    return nullptr;
  }
  if (settings.audioOutput == "file") {
    if (auto file = WavFileSink::open(settings.audioOutputFile, settings.audioOutputRate, why)) return file;
    message = "transmit output: " + why + "; sending nothing";
  }
  // Reached both by other settings, with an empty message, and after a failed file, so null alone
  // does not tell a failure.
  return nullptr;
}

}  // namespace quelm::platform
