// What lhx-cli shows on standard error, by level: quiet shows only errors (the messages of a
// command that failed); the default adds a progress display and a closing summary; verbose
// adds every text the window would show in its progress line and protocol window.
//
// Progress on a terminal is one line rewritten in place with a count of the total, a
// percentage and the time left ("oddělení 175/500  35 %  0:11"); elsewhere it is a line per
// tenth of the work, once the work has lasted a second. All texts are UTF-8.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace lhx::cli {

enum class Verbosity { kQuiet, kNormal, kVerbose };

class Terminal {
 public:
  Terminal(std::ostream& out, bool is_terminal) : out_(out), is_terminal_(is_terminal) {}
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void SetVerbosity(Verbosity verbosity) { verbosity_ = verbosity; }

  // A message box or question of the program: shown unless quiet; when quiet it is kept and
  // shown only when the command fails (Failed).
  void Message(const std::string& text);
  // An error of the command line itself: always shown.
  void Error(const std::string& text);
  // A text of the window's progress line or protocol window: verbose only.
  void Trace(const std::string& text);
  // `done` of `total` items of `label`.
  void Progress(const std::string& label, long done, long total);
  // The closing line of a command that succeeded: not when quiet.
  void Summary(const std::string& text);
  // The command failed: the messages kept back by quiet are shown now.
  void Failed();

 private:
  void Line(const std::string& text);
  void Draw();
  void EndProgressLine();

  std::ostream& out_;
  const bool is_terminal_;
  Verbosity verbosity_ = Verbosity::kNormal;
  std::vector<std::string> kept_;

  // The progress being shown.
  std::string label_;
  long done_ = -1;
  long total_ = 0;
  int tenths_shown_ = 0;
  bool drawn_ = false;  // a progress line stands unfinished on the terminal
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_drawn_;
};

// lhx-cli's standard error, as a terminal when it is one.
Terminal& Out();

}  // namespace lhx::cli
