/*
 * Implements the platform's user-interface calls with Qt. Every text arrives in Windows-1250 and
 * is converted with ToQt on the way in and FromQt on the way out. Dialogs are modal over parent_,
 * and the progress line is written only while it exists; both are QPointers that become null when
 * their widget is destroyed. cursor_ records whether the wait cursor is pushed, and SetCursor
 * relies on it to keep the override calls paired.
 */
#include "gui/qt_user_interface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "gui/directory_search_dialog.h"
#include "gui/qt_text.h"
#include "platform/event_queue.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace lhx::gui {
namespace {
// A start directory of "C:" or "C:\" means the user's home directory here.
QString StartDirectory(const std::string& start) {
  // An empty start, "C:" or "C:\" opens the dialog at the home directory; any other start is first
  // turned into a native path.
  if (start == "C:" || start == "C:\\" || start.empty()) return ToQt(platform::HomeDirectory());
  return ToQt(platform::NativePath(start));
}
}  // namespace

void QtUserInterface::ShowMessage(const std::string& text) {
  QMessageBox::information(parent_, QCoreApplication::applicationName(), ToQt(text),
                           QMessageBox::Ok);
}

bool QtUserInterface::AskYesNo(const std::string& text) {
  return QMessageBox::question(parent_, QCoreApplication::applicationName(), ToQt(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

platform::AnswerToAll QtUserInterface::AskYesNoToAll(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), ToQt(text),
                  QMessageBox::NoButton, parent_);
  struct Choice {
    const char* caption;
    platform::AnswerToAll answer;
  };
  // The buttons are added in this table's order, so the index of the clicked button picks its
  // answer; index 1 is "Ne".
  const Choice choices[] = {{"Ano", platform::AnswerToAll::kYes},
                            {"Ne", platform::AnswerToAll::kNo},
                            {"Ano všem", platform::AnswerToAll::kYesToAll},
                            {"Ne všem", platform::AnswerToAll::kNoToAll}};
  std::vector<QAbstractButton*> buttons;
  for (const Choice& choice : choices) {
    buttons.push_back(box.addButton(ToQt(platform::W(choice.caption)), QMessageBox::AcceptRole));
  }
  // Escape clicks "Ne", so dismissing the box with Escape answers kNo.
  box.setEscapeButton(buttons[1]);
  box.exec();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return choices[i].answer;
  }
  // Reached only when the box reports none of the four buttons as clicked; the answer is then kNo.
  return platform::AnswerToAll::kNo;
}

std::string QtUserInterface::ChooseDirectory(const std::string& caption, const std::string& start,
                                             const std::string& mask, bool alias_button) {
  DirectorySearchDialog dialog(ToQt(caption), StartDirectory(start), ToQt(mask),
                               DirectorySearchDialog::Mode::kDirectory, alias_button, parent_);
  return FromQt(dialog.Choose());
}

std::string QtUserInterface::ChooseFile(const std::string& caption, const std::string& start,
                                        const std::string& mask) {
  DirectorySearchDialog dialog(ToQt(caption), StartDirectory(start), ToQt(mask),
                               DirectorySearchDialog::Mode::kFile, false, parent_);
  return FromQt(dialog.Choose());
}

void QtUserInterface::ShowProgress(const std::string& text) {
  if (progress_line_) {
    progress_line_->setText(ToQt(text));
    // repaint paints at once instead of waiting for the event loop, so the text shows during work
    // that does not return to the loop.
    progress_line_->repaint();
  }
}

void QtUserInterface::ProcessEvents() {
  QCoreApplication::processEvents();
  platform::DeliverPostedEvents();
}

void QtUserInterface::SetCursor(platform::Cursor cursor) {
  // Qt's override cursors stack, so pushing a second hourglass would need two restores; skipping
  // an unchanged cursor keeps one push per restore. Any cursor other than the hourglass counts as
  // a restore.
  if (cursor == cursor_) return;
  if (cursor == platform::Cursor::kHourglass) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  cursor_ = cursor;
}

void QtUserInterface::Beep() {
  QApplication::beep();
}

}  // namespace lhx::gui
