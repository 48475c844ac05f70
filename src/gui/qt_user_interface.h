// The user interface interface implemented with Qt: modal message boxes, questions, the
// directory search window, the window's progress line, the event pump (which also delivers
// the program's posted messages), the hourglass cursor and the beep.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "platform/user_interface.h"

namespace lhx::gui {

class QtUserInterface : public platform::UserInterface {
 public:
  // Dialogs are modal over `parent`; progress goes to `progress_line`. Either may be null.
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetProgressLine(QLineEdit* line) { progress_line_ = line; }

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  platform::AnswerToAll AskYesNoToAll(const std::string& text) override;
  std::string ChooseDirectory(const std::string& caption, const std::string& start,
                              const std::string& mask, bool alias_button) override;
  std::string ChooseFile(const std::string& caption, const std::string& start,
                         const std::string& mask) override;
  void ShowProgress(const std::string& text) override;
  void ProcessEvents() override;
  platform::Cursor GetCursor() const override { return cursor_; }
  void SetCursor(platform::Cursor cursor) override;
  void Beep() override;

 private:
  QPointer<QWidget> parent_;
  QPointer<QLineEdit> progress_line_;
  platform::Cursor cursor_ = platform::Cursor::kDefault;
};

}  // namespace lhx::gui
