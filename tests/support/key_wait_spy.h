// Answers every key wait that finds no key with a Return and keeps the screen as it was at that
// wait, so that a test can tell which window (an error window, say) an operation showed. It can
// also answer the waits with given keys, and run something at each wait first (rows arriving
// from reception while a window waits, say).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quelm::testing {

class KeyWaitSpy {
 public:
  KeyWaitSpy();   // takes over the idle wait
  // Wait i is answered with the key named answers[i] ("Left", "?", "Esc", ...; several keys
  // separated by spaces, "Return Esc"), the waits after the last answer with Return; atWait(i)
  // runs at wait i before its screen is kept.
  explicit KeyWaitSpy(std::vector<std::string> answers, std::function<void(int)> atWait = {});
  ~KeyWaitSpy();  // and gives it back
  KeyWaitSpy(const KeyWaitSpy&) = delete;
  KeyWaitSpy& operator=(const KeyWaitSpy&) = delete;

  int waits() const { return static_cast<int>(screens_.size()); }
  // The pixel (x, y) as it was at wait i.
  uint32_t pixelAt(int i, int x, int y) const;
  // True when the screen at wait `i` showed the text window of `lines` at (x, y).
  bool showed(int i, const std::string& lines, int x, int y, int count) const;
  // True when it showed ChoiceDialog over `lines` at (x, y) with its first cell chosen.
  bool showedChoice(int i, const std::string& lines, int x, int y, int count, int columns, int rows);
  // The error window with `message`, by default at (100, 56).
  bool showedError(int i, const char* message, int x = 100, int y = 56) const;
  // True when exactly one key wait happened and it showed that error window.
  bool onlyError(const char* message, int x = 100, int y = 56) const;

 private:
  void listen();
  bool sameIn(int i, const std::vector<uint32_t>& screen, int x, int y, int w, int h) const;
  std::vector<std::vector<uint32_t>> screens_;
  std::vector<std::string> answers_;
  std::function<void(int)> atWait_;
};

}  // namespace quelm::testing
