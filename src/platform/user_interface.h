// The one interface through which the program talks to the operator: message boxes,
// questions, directory and file choices, progress text, the pending-events pump, the
// hourglass cursor and the beep. The window implements it with Qt; the command line and the
// tests use ScriptedUi. All texts are Windows-1250.
#pragma once

#include <string>

namespace lhx::platform {

// What a directory or file choice answers when the operator leaves the dialog.
inline constexpr const char* kNothingChosen = "NicSeNavybralo";

enum class Cursor { kDefault, kHourglass };

// The answers of a question that the operator may answer once for the rest of the run: the
// last two give the same answer as the first two and ask not to be asked again.
enum class AnswerToAll { kYes, kNo, kYesToAll, kNoToAll };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal yes/no question; true for yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // A modal question with the buttons "Ano", "Ne", "Ano všem" and "Ne všem".
  virtual AnswerToAll AskYesNoToAll(const std::string& text) = 0;
  // What a directory choice answers when the operator presses its "ALIAS" button.
  static constexpr const char* kAliasChosen = "ALIAS";

  // A directory choice starting in `start` (its file list filtered by `mask`); answers the
  // directory, kAliasChosen when `alias_button` is shown and pressed, or kNothingChosen
  // when left.
  virtual std::string ChooseDirectory(const std::string& caption, const std::string& start,
                                      const std::string& mask = "*.*",
                                      bool alias_button = false) = 0;
  // A file choice in `start` with a mask such as "*.xml"; kNothingChosen when left.
  virtual std::string ChooseFile(const std::string& caption, const std::string& start,
                                 const std::string& mask) = 0;
  // One line of progress text (the window's progress line, the terminal's stderr line).
  virtual void ShowProgress(const std::string& text) = 0;
  // How far long work is: `done` of `total` items of `label` ("oddělení"). The window's
  // progress line keeps the texts of ShowProgress, so by default this shows nothing; the
  // terminal draws it as a counter with the time left.
  virtual void ShowProgressCount(const std::string& label, long done, long total) {
    (void)label, (void)done, (void)total;
  }
  // Lets the front end process its pending events, posted framework messages included.
  virtual void ProcessEvents() = 0;
  virtual Cursor GetCursor() const = 0;
  virtual void SetCursor(Cursor cursor) = 0;
  virtual void Beep() = 0;
};

// The process-wide interface. Until a front end installs its own, a ScriptedUi that
// answers every question with its defaults is in place.
UserInterface& Ui();
// Installs `ui` (not owned) as the process-wide interface; null restores the default.
void SetUi(UserInterface* ui);

// Installs an interface for the lifetime of this object and restores the previous one after.
class ScopedUi {
 public:
  explicit ScopedUi(UserInterface& ui);
  ~ScopedUi();
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  UserInterface* previous_;
};

// Shows the hourglass while alive and restores the cursor that was there before.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Cursor previous_;
};

}  // namespace lhx::platform
