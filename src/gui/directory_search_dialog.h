// The directory and file search window "Vyhledávání souboru": a directory tree, a file list
// filtered by a mask, a drive box, a line echoing the current directory or file (and taking
// a typed path), and the buttons "Nový adresář", "Vybrat", "Opustit" and "ALIAS" (hidden
// unless asked for). A typed path that does not exist is refused with a message; it is never
// replaced by the directory shown.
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
  QPushButton* NewDirectoryButton() const { return new_dir_; }
  QLineEdit* PathLine() const { return path_line_; }
  QString CurrentDirectory() const { return current_dir_; }
  void SetCurrentDirectory(const QString& dir);

 private:
  void OnDirectoryActivated();
  void OnFileSelected();
  // Enter in the path line: a typed directory is entered, a typed file (in a file choice)
  // is chosen, a path that does not exist is refused.
  void OnPathEntered();
  // "Vybrat": the typed directory or file, or the one shown; a typed path that does not
  // exist is refused.
  void OnChoose();
  // "Nový adresář": creates the typed directory when it does not exist yet, else a new
  // directory "Nový adresář" in the current one, and enters it.
  void OnNewDirectory();
  // The path line's text as an absolute path (relative to the current directory); empty
  // when the line is empty.
  QString TypedPath() const;
  // Shows the message that `path` does not exist.
  void RefuseMissing(const QString& path) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Mode mode_;
  QString current_dir_;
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
  QPushButton* new_dir_;
};

}  // namespace lhx::gui
