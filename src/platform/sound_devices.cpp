/*
 * Lists SDL's audio devices by name, holding the audio subsystem only for the length of the query.
 */
#include "platform/sound_devices.h"

#include <SDL.h>

namespace quelm::platform {

std::vector<std::string> soundDeviceNames(SoundDirection direction, std::string& error) {
  std::vector<std::string> names;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound system: ") + SDL_GetError();
    return names;
  }
  const int capture = direction == SoundDirection::Capture ? 1 : 0;
  const int count = SDL_GetNumAudioDevices(capture);
  // SDL may answer -1 when it cannot list the devices; the loop then does not run.
  for (int i = 0; i < count; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, capture)) names.emplace_back(name);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return names;
}

}  // namespace quelm::platform
