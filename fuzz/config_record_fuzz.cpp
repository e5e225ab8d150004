// mode_def.cfg: any record read from the file is repaired into one the station can run with:
// it is written back byte for byte, and the receiver runs its current mode over a VIS header
// and the first lines of a picture, which switch it to the record's Martin M1 timing.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/station_config.h"
#include "fuzz_station.h"
#include "rx/headless_reception.h"
#include "sstv_signal.h"

using namespace quelm;

namespace {
constexpr int kRate = 8000;
std::vector<float> signalStart;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::openFuzzStation();
  testing::ToneWriter w(kRate, 0.5);
  testing::writeVis(w, 44);
  testing::writePicture(w, 0, testing::colourBars(), 1);
  signalStart = w.samples();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::writeInput(kConfigFileName, data, size);
  resetConfigState();
  loadConfig();
  copyOutConfig();
  const auto bytes = encodeStationConfig(configRecord());
  if (encodeStationConfig(decodeStationConfig(bytes.data())) != bytes) std::abort();
  PictureCollector pictures;
  receiveHeadless(std::make_unique<testing::MemorySource>(signalStart, kRate), HeadlessReception{}, pictures);
  return 0;
}
