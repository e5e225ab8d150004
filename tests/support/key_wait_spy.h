// Answers every key wait that finds no key with a Return and keeps the screen as it was at that
// wait, so that a test can tell which window (an error window, say) an operation showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelm::testing {

class KeyWaitSpy {
 public:
  KeyWaitSpy();   // takes over the idle wait
  ~KeyWaitSpy();  // and gives it back
  KeyWaitSpy(const KeyWaitSpy&) = delete;
  KeyWaitSpy& operator=(const KeyWaitSpy&) = delete;

  int waits() const { return static_cast<int>(screens_.size()); }
  // True when the screen at wait `i` showed the text window of `lines` at (x, y).
  bool showed(int i, const std::string& lines, int x, int y, int count) const;
  // The error window with `message`, by default at (100, 56).
  bool showedError(int i, const char* message, int x = 100, int y = 56) const;
  // True when exactly one key wait happened and it showed that error window.
  bool onlyError(const char* message, int x = 100, int y = 56) const;

 private:
  std::vector<std::vector<uint32_t>> screens_;
};

}  // namespace quelm::testing
