// libhamlib, loaded when a rig is first opened rather than at every start of the programs:
// its rig tables take longer to load than the rest of the station's libraries together, and
// only CAT keying needs them.
#pragma once

#include <hamlib/rig.h>

#include <string>

namespace quelm::platform {

struct HamlibLibrary {
  decltype(&rig_set_debug) setDebug;
  decltype(&rig_init) init;
  decltype(&rig_token_lookup) tokenLookup;
  decltype(&rig_set_conf) setConf;
  decltype(&rig_open) open;
  decltype(&rig_set_ptt) setPtt;
  decltype(&rig_close) close;
  decltype(&rig_cleanup) cleanup;
  decltype(&rigerror2) error;
};

// The library's functions, or null with the reason in `error` when it cannot be loaded.
const HamlibLibrary* hamlibLibrary(std::string& error);

}  // namespace quelm::platform
