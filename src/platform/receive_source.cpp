/*
 * Turns the platform settings into the source of received audio and the way it is measured; a
 * source that cannot be opened becomes silence, so openReceiveSource never returns null.
 */
#include "platform/receive_source.h"

#include "platform/capture_source.h"
#include "platform/recording_source.h"

namespace quelm::platform {

std::unique_ptr<AudioSource> openReceiveSource(const PlatformSettings& settings, std::string& message) {
  message.clear();
  std::string why;
  // Any value other than "capture" or "file" gives silence with an empty message.
  if (settings.audioInput == "capture") {
    if (auto capture = CaptureSource::open(settings.audioInputDevice, why)) return capture;
    message = "receive input: " + why + "; receiving nothing";
  } else if (settings.audioInput == "file") {
    // openPlayedRecording writes the whole message itself, so nothing is added here.
    if (auto recording = openPlayedRecording(settings.audioInputFile, message)) return recording;
  }
  return std::make_unique<SilenceSource>();
}

std::unique_ptr<RealTimeSource> openPlayedRecording(const std::string& path, std::string& message) {
  std::string why;
  auto recording = RecordingSource::open(path, why);
  if (!recording) {
    message = "receive input: cannot read \"" + path + "\": " + why + "; receiving nothing";
    return nullptr;
  }
  message.clear();
  return std::make_unique<RealTimeSource>(std::move(recording));
}

Demodulator receiveDemodulator(const PlatformSettings& settings) {
  // Any value but "original" selects the frequency measurement.
  return settings.onAir == "original" ? Demodulator::EdgeTiming : Demodulator::Frequency;
}

}  // namespace quelm::platform
