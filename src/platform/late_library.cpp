/*
 * Opens a shared library on construction and looks up its functions by name. A failed lookup gives
 * null from symbol but ends the process from required; the handle is never closed, so the
 * addresses found stay valid.
 */
#include "platform/late_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace quelm::platform {

LateLibrary::LateLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_GLOBAL)) {
  if (!handle_) {
    const char* why = dlerror();
    fail(std::string(soname_) + " cannot be loaded: " + (why ? why : "not found"));
  }
}

void LateLibrary::fail(std::string message) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::fprintf(stderr, "quelm: %s\n", message.c_str());
  // Later failures are printed but do not replace the first.
  if (error_.empty()) error_ = std::move(message);
}

std::string LateLibrary::error() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

void* LateLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  void* f = dlsym(handle_, name);
  if (!f) fail(std::string(soname_) + " has no " + name);
  return f;
}

void* LateLibrary::required(const char* name) {
  void* f = symbol(name);
  if (!f) std::exit(1);
  return f;
}

}  // namespace quelm::platform
