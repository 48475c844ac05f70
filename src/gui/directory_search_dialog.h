// The directory and file search window "Vyhledávání souboru": a directory tree, a file list
// filtered by a mask, a drive box, a line echoing the current directory or file, and the
// buttons "Vybrat", "Opustit" and "ALIAS" (hidden unless asked for).
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace lhx::gui {

class DirectorySearchDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { kDirectory, kFile };

  DirectorySearchDialog(const QString& caption, const QString& start, const QString& mask,
                        Mode mode, bool alias_button, QWidget* parent = nullptr);

  // Runs the dialog: the chosen directory (or directory joined with the chosen file),
  // "ALIAS", or "NicSeNavybralo" when left.
  QString Choose();

  QPushButton* ChooseButton() const { return choose_; }
  QPushButton* LeaveButton() const { return leave_; }
  QPushButton* AliasButton() const { return alias_; }
  QString CurrentDirectory() const { return current_dir_; }
  void SetCurrentDirectory(const QString& dir);

 private:
  void OnDirectoryActivated();
  void OnFileSelected();
  void OnChoose();

  Mode mode_;
  QString current_dir_;
  QString chosen_file_;
  QString answer_;
  QFileSystemModel* dir_model_;
  QFileSystemModel* file_model_;
  QTreeView* tree_;
  QListView* files_;
  QComboBox* drives_;
  QLineEdit* path_line_;
  QPushButton* choose_;
  QPushButton* leave_;
  QPushButton* alias_;
};

}  // namespace lhx::gui
