#include "platform/receive_source.h"

#include "platform/capture_source.h"
#include "platform/recording_source.h"

namespace quelm::platform {

std::unique_ptr<AudioSource> openReceiveSource(const PlatformSettings& settings, std::string& message) {
  message.clear();
  std::string why;
  if (settings.audioInput == "capture") {
    if (auto capture = CaptureSource::open(settings.audioInputDevice, why)) return capture;
    message = "receive input: " + why + "; receiving nothing";
  } else if (settings.audioInput == "file") {
    if (auto recording = RecordingSource::open(settings.audioInputFile, why))
      return std::make_unique<RealTimeSource>(std::move(recording));
    message = "receive input: cannot read \"" + settings.audioInputFile + "\": " + why + "; receiving nothing";
  }
  return std::make_unique<SilenceSource>();
}

Demodulator receiveDemodulator(const PlatformSettings& settings) {
  return settings.onAir == "original" ? Demodulator::EdgeTiming : Demodulator::Frequency;
}

}  // namespace quelm::platform
