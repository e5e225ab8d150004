/*
 * Loads the hamlib shared library at run time and looks up the functions the rig code calls
 * through it. The first request does the work, and its outcome, the table of functions or the
 * reason there is none, serves every later one.
 */
#include "platform/hamlib_library.h"

#include <dlfcn.h>

#include <optional>

namespace quelm::platform {

namespace {

struct Loaded {
  std::optional<HamlibLibrary> library;
  std::string error;
};

template <typename F>
bool resolve(void* handle, const char* name, F& function, std::string& error) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  if (!function) error = std::string(QUELM_HAMLIB_SONAME " has no ") + name;
  return function != nullptr;
}

Loaded load() {
  Loaded loaded;
  void* handle = dlopen(QUELM_HAMLIB_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    loaded.error = std::string("hamlib cannot be loaded: ") + (why ? why : QUELM_HAMLIB_SONAME);
    return loaded;
  }
  HamlibLibrary h{};
  std::string& e = loaded.error;
  // The chain stops at the first name not found, so the error names that one and `library` stays
  // empty: callers get a whole table or none.
  if (resolve(handle, "rig_set_debug", h.setDebug, e) && resolve(handle, "rig_init", h.init, e) &&
      resolve(handle, "rig_token_lookup", h.tokenLookup, e) && resolve(handle, "rig_set_conf", h.setConf, e) &&
      resolve(handle, "rig_open", h.open, e) && resolve(handle, "rig_set_ptt", h.setPtt, e) &&
      resolve(handle, "rig_close", h.close, e) && resolve(handle, "rig_cleanup", h.cleanup, e) &&
      resolve(handle, "rigerror2", h.error, e))
    loaded.library = h;
  return loaded;
}

}  // namespace

const HamlibLibrary* hamlibLibrary(std::string& error) {
  // A failure is kept as well: later calls give the same error without another attempt.
  static const Loaded loaded = load();
  if (!loaded.library) {
    error = loaded.error;
    return nullptr;
  }
  return &*loaded.library;
}

}  // namespace quelm::platform
