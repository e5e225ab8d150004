// A shared library loaded at the station's first call into it rather than at every start of the
// programs: the loader's work for each library linked (mapping it and the libraries behind it,
// binding their symbols) was most of what `--version`, `modes` or a decode cost before it ran.
// The files named after each library define the functions the station calls with the
// headers' own signatures and forward them to the library's, looked up once.
#pragma once

#include <mutex>
#include <string>

namespace quelm::platform {

class LateLibrary {
 public:
  // Loads the library `soname` (the soname of the one the headers belong to); when it cannot be
  // loaded, standard error is told so.
  explicit LateLibrary(const char* soname);

  // The library's function `name`, or null when the library cannot be loaded or has no such
  // function: then `error()` says which, and standard error is told so.
  void* symbol(const char* name);
  // The same for a function the program cannot go on without (or that only an object the
  // library made reaches): the program ends with that message.
  void* required(const char* name);
  // The first failure: "libX.so.N cannot be loaded: why" or "libX.so.N has no f"; empty while
  // nothing failed.
  std::string error() const;

  template <typename F>
  F function(const char* name) {
    return reinterpret_cast<F>(symbol(name));
  }
  template <typename F>
  F requiredFunction(const char* name) {
    return reinterpret_cast<F>(required(name));
  }

 private:
  void fail(std::string message);
  const char* soname_;
  void* handle_;
  mutable std::mutex mutex_;  // over error_: the functions are looked up from any thread
  std::string error_;
};

}  // namespace quelm::platform
