#include "rx/headless_reception.h"

#include "core/station_config.h"
#include "platform/pc_model.h"
#include "platform/pc_operations.h"
#include "platform/receive_poll.h"
#include "platform/virtual_counter.h"
#include "rx/demodulator.h"
#include "rx/line_decoder.h"
#include "rx/receive_interrupts.h"
#include "rx/receiver_state.h"
#include "rx/sync_resets.h"

namespace quelm {

void receiveHeadless(std::unique_ptr<platform::AudioSource> source, const HeadlessReception& settings,
                     PictureCollector& collector) {
  platform::resetPcModel();
  platform::resetVirtualCounter();
  platform::programTimerChannel0();
  resetReceiver();
  Receiver& r = receiver();
  WorkingConfig& config = workingConfig();
  r.requests.lamp[kLampFreeRun] = (config.stationFlags & kFlagFreeRun) ? 1 : 0;
  loadReceiveMode(config.currentMode);
  pictureReset();
  resetDemodulator();
  connectReceiveInterrupts(settings.demodulator);
  platform::attachReceiveSource(std::move(source), settings.clockCorrectionPpm, settings.comparator,
                                settings.demodulator);
  while (platform::pollReceive() != platform::PollResult::Ended) collector.drain();
  collector.finish();
  platform::detachReceiveSource();
  disconnectReceiveInterrupts();
}

}  // namespace quelm
