#include "cli/terminal.h"

#include <fmt/format.h>
#include <unistd.h>

#include <iostream>

namespace lhx::cli {

namespace {

// A terminal line is redrawn at most this often, unless the percentage changes.
constexpr std::chrono::milliseconds kRedrawEvery{200};
// Work done within this time shows no progress lines when standard error is not a terminal.
constexpr std::chrono::seconds kQuickWork{1};

int Percent(long done, long total) {
  return total > 0 ? static_cast<int>(done * 100 / total) : 100;
}

}  // namespace

Terminal::~Terminal() {
  EndProgressLine();
}

void Terminal::Message(const std::string& text) {
  if (verbosity_ == Verbosity::kQuiet) {
    kept_.push_back(text);
    return;
  }
  Line(text);
}

void Terminal::Error(const std::string& text) {
  Line(text);
}

void Terminal::Trace(const std::string& text) {
  if (verbosity_ == Verbosity::kVerbose) Line(text);
}

void Terminal::Summary(const std::string& text) {
  if (verbosity_ != Verbosity::kQuiet) Line(text);
}

void Terminal::Failed() {
  for (const std::string& text : kept_) Line(text);
  kept_.clear();
}

void Terminal::Progress(const std::string& label, long done, long total) {
  if (verbosity_ == Verbosity::kQuiet || total <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  // Another piece of work, or the same one started over, starts a new count.
  if (label != label_ || total != total_ || done < done_) {
    EndProgressLine();
    done_ = -1;
    label_ = label;
    total_ = total;
    tenths_shown_ = 0;
    started_ = now;
    last_drawn_ = {};
  } else if (done == done_) {
    return;
  }
  const bool percent_changed = Percent(done, total) != Percent(done_, total);
  done_ = done;
  if (is_terminal_) {
    if (done >= total || percent_changed || now - last_drawn_ >= kRedrawEvery) {
      last_drawn_ = now;
      Draw();
      if (done >= total) EndProgressLine();
    }
    return;
  }
  // A log gets a line per tenth of work that lasts; a moment's work leaves no lines.
  const int tenths = static_cast<int>(done * 10 / total);
  if (tenths > tenths_shown_ && now - started_ >= kQuickWork) {
    tenths_shown_ = tenths;
    out_ << fmt::format("{} {}/{}  {} %", label_, done_, total_, Percent(done_, total_)) << '\n';
  }
}

void Terminal::Draw() {
  std::string line = fmt::format("{} {}/{}  {} %", label_, done_, total_, Percent(done_, total_));
  const auto elapsed = std::chrono::steady_clock::now() - started_;
  if (done_ > 0 && done_ < total_ && elapsed >= std::chrono::seconds(1)) {
    const long left = static_cast<long>(std::chrono::duration<double>(elapsed).count() *
                                        static_cast<double>(total_ - done_) /
                                        static_cast<double>(done_));
    line += fmt::format("  {}:{:02}", left / 60, left % 60);
  }
  out_ << '\r' << line << "\x1b[K" << std::flush;
  drawn_ = true;
}

void Terminal::EndProgressLine() {
  if (!drawn_) return;
  out_ << '\n' << std::flush;
  drawn_ = false;
}

void Terminal::Line(const std::string& text) {
  // A line printed while a progress line stands on the terminal takes its place; the
  // progress line is drawn again below it.
  if (drawn_) out_ << "\r\x1b[K";
  out_ << text << '\n';
  if (drawn_) Draw();
  out_ << std::flush;
}

Terminal& Out() {
  static Terminal terminal(std::cerr, ::isatty(STDERR_FILENO) == 1);
  return terminal;
}

}  // namespace lhx::cli
