// A user interface without a display: questions and choices are answered from lists given
// in advance, and everything shown is recorded. lhx-cli uses it (answers from its options,
// messages echoed to stderr) and so do the tests.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace lhx::platform {

class ScriptedUi : public UserInterface {
 public:
  // Answers given in order; when a list runs out, the defaults below are used.
  std::deque<bool> yes_no_answers;
  std::deque<std::string> directory_answers;
  std::deque<std::string> file_answers;
  bool default_yes_no = false;
  std::deque<AnswerToAll> to_all_answers;
  AnswerToAll default_to_all = AnswerToAll::kNo;

  // What was shown, in order.
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> progress;
  std::vector<std::string> dialog_captions;  // captions of the directory and file choices
  int beeps = 0;

  // Called with every message and progress line as it is shown (lhx-cli prints them).
  std::function<void(const std::string&)> on_message;
  std::function<void(const std::string&)> on_progress;
  // Called with every counted progress (label, done, total).
  std::function<void(const std::string&, long, long)> on_progress_count;

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  AnswerToAll AskYesNoToAll(const std::string& text) override;
  std::string ChooseDirectory(const std::string& caption, const std::string& start,
                              const std::string& mask = "*.*", bool alias_button = false) override;
  std::string ChooseFile(const std::string& caption, const std::string& start,
                         const std::string& mask) override;
  void ShowProgress(const std::string& text) override;
  void ShowProgressCount(const std::string& label, long done, long total) override {
    if (on_progress_count) on_progress_count(label, done, total);
  }
  void ProcessEvents() override;
  Cursor GetCursor() const override { return cursor_; }
  void SetCursor(Cursor cursor) override { cursor_ = cursor; }
  void Beep() override { ++beeps; }

 private:
  Cursor cursor_ = Cursor::kDefault;
};

}  // namespace lhx::platform
