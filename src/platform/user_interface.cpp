/*
 * Holds the process-wide UserInterface pointer. When the pointer is null, Ui() falls back to a
 * ScriptedUi made on first use, which answers with its defaults. ScopedUi saves the pointer and
 * restores it on destruction, so nested scopes must end in reverse order. BusyCursor reads and
 * restores the cursor through whatever Ui() answers at construction and at destruction. The
 * ScriptedUi members record what is shown, take answers from the front of their queues, and
 * forward texts to the optional callbacks.
 */
#include "platform/user_interface.h"

#include "platform/event_queue.h"
#include "platform/scripted_ui.h"

namespace lhx::platform {
namespace {
ScriptedUi& DefaultUi() {
  static ScriptedUi ui;
  return ui;
}
UserInterface* current = nullptr;
}  // namespace

UserInterface& Ui() {
  // A null pointer means no front end is installed, and the default scripted interface answers.
  return current ? *current : DefaultUi();
}
void SetUi(UserInterface* ui) {
  current = ui;
}

// previous_ may be null; restoring null brings back the default interface.
ScopedUi::ScopedUi(UserInterface& ui) : previous_(current) {
  current = &ui;
}
ScopedUi::~ScopedUi() {
  current = previous_;
}

// The cursor in place before, which may already be the hourglass, is what the destructor restores,
// so nested BusyCursor objects stay consistent.
BusyCursor::BusyCursor() : previous_(Ui().GetCursor()) {
  Ui().SetCursor(Cursor::kHourglass);
}
BusyCursor::~BusyCursor() {
  Ui().SetCursor(previous_);
}

void ScriptedUi::ShowMessage(const std::string& text) {
  messages.push_back(text);
  if (on_message) on_message(text);
}

namespace {
template <class T>
T TakeAnswer(std::deque<T>& answers, T fallback) {
  if (answers.empty()) return fallback;
  T answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

bool ScriptedUi::AskYesNo(const std::string& text) {
  questions.push_back(text);
  // Questions go to the same on_message callback as messages, so a terminal prints them too.
  if (on_message) on_message(text);
  return TakeAnswer(yes_no_answers, default_yes_no);
}

AnswerToAll ScriptedUi::AskYesNoToAll(const std::string& text) {
  questions.push_back(text);
  if (on_message) on_message(text);
  return TakeAnswer(to_all_answers, default_to_all);
}

// The start directory, the mask and the alias button are ignored. Only queued answers, or
// kNothingChosen, come back, so kAliasChosen comes only when it has been queued.
std::string ScriptedUi::ChooseDirectory(const std::string& caption, const std::string&,
                                        const std::string&, bool) {
  dialog_captions.push_back(caption);
  return TakeAnswer(directory_answers, std::string(kNothingChosen));
}

std::string ScriptedUi::ChooseFile(const std::string& caption, const std::string&,
                                   const std::string&) {
  dialog_captions.push_back(caption);
  return TakeAnswer(file_answers, std::string(kNothingChosen));
}

void ScriptedUi::ShowProgress(const std::string& text) {
  progress.push_back(text);
  if (on_progress) on_progress(text);
}

void ScriptedUi::ProcessEvents() {
  // The scripted interface has no other events, so its pump only delivers what was posted.
  DeliverPostedEvents();
}

}  // namespace lhx::platform
