// Recordings through the receive path, from bytes to rows: any file libsndfile opens, or the
// bytes taken as 16-bit samples at 8 kHz, run through the band-pass, comparator, demodulator,
// decoder, sync and VIS, and every row stays inside its ring slot.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/station_config.h"
#include "fuzz_station.h"
#include "platform/recording_source.h"
#include "rx/headless_reception.h"
#include "rx/receiver_state.h"
#include "sstv_signal.h"

using namespace quelm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  configRecord() = defaultStationConfig();
  copyOutConfig();
  workingConfig().currentMode = data[0] % kModeCount;
  std::unique_ptr<platform::AudioSource> source;
  if (size > 1 && data[1] & 1) {
    std::vector<float> samples;
    for (std::size_t i = 2; i + 1 < size; i += 2)
      samples.push_back(static_cast<int16_t>(data[i] | data[i + 1] << 8) / 32768.0f);
    source = std::make_unique<testing::MemorySource>(std::move(samples), 8000);
  } else {
    fuzz::writeInput("RECORD.WAV", data + 1, size - 1);
    std::string error;
    auto recording = platform::RecordingSource::open("RECORD.WAV", error);
    if (!recording || recording->frames() > 8000 * 60) return 0;
    source = std::move(recording);
  }
  PictureCollector pictures;
  receiveHeadless(std::move(source), HeadlessReception{}, pictures);
  for (uint16_t row : pictures.rowNumbers())
    if (row >= 256 && row != LineRing::kEndMarker) std::abort();
  return 0;
}
