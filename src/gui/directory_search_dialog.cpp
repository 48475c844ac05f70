/*
 * Implements a modal dialog for choosing a file or a directory, with a directory tree beside a
 * list of the current directory's files. Each selection or typed path goes through
 * SetCurrentDirectory, which keeps the tree, the list and the path line on one directory in
 * current_dir_. OnPathEntered, OnChoose and the alias button set answer_ and accept the dialog.
 * Choose runs the dialog and turns a cancel or an empty answer into kNothingChosen.
 */
#include "gui/directory_search_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "platform/user_interface.h"

namespace lhx::gui {

DirectorySearchDialog::DirectorySearchDialog(const QString& caption, const QString& start,
                                             const QString& mask, Mode mode, bool alias_button,
                                             QWidget* parent)
    : QDialog(parent), mode_(mode) {
  setObjectName("TS_VyhlSoub1");
  setWindowTitle(caption.isEmpty() ? Tr("Vyhledávání souboru") : caption);
  resize(640, 420);

  // Two models are used: the tree shows only directories and drives, while the list shows only
  // files matching the mask. A mask of "*.XML;*.DBF" gives two name filters. Disabling name filter
  // disables hides non-matching files instead of greying them out.
  dir_model_ = new QFileSystemModel(this);
  dir_model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  dir_model_->setRootPath(QDir::rootPath());
  file_model_ = new QFileSystemModel(this);
  file_model_->setFilter(QDir::Files);
  file_model_->setNameFilters(mask.split(';', Qt::SkipEmptyParts));
  file_model_->setNameFilterDisables(false);

  tree_ = new QTreeView(this);
  tree_->setObjectName("DirectoryTree");
  tree_->setModel(dir_model_);
  // Only the name column is kept in the tree; the size, type and date columns are hidden.
  for (int column = 1; column < dir_model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setHeaderHidden(true);

  files_ = new QListView(this);
  files_->setObjectName("FileList");
  files_->setModel(file_model_);

  drives_ = new QComboBox(this);
  drives_->setObjectName("DriveBox");
  drives_->addItem(QDir::rootPath());
  drives_->addItem(QDir::homePath());
  // The list starts with the root and the home directory. Each valid, ready volume follows unless
  // its root path is already listed, so the root is never added twice.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady() && drives_->findText(volume.rootPath()) < 0) {
      drives_->addItem(volume.rootPath());
    }
  }

  path_line_ = new QLineEdit(this);
  path_line_->setObjectName("PathLine");

  choose_ = new QPushButton(Tr("Vybrat"), this);
  leave_ = new QPushButton(Tr("Opustit"), this);
  alias_ = new QPushButton(Tr("ALIAS"), this);
  alias_->setVisible(alias_button);
  new_dir_ = new QPushButton(Tr("Nový adresář"), this);
  new_dir_->setObjectName("NewDirectory");
  choose_->setDefault(true);

  auto* lists = new QHBoxLayout;
  lists->addWidget(tree_, 3);
  lists->addWidget(files_, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(drives_, 1);
  buttons->addStretch();
  buttons->addWidget(new_dir_);
  buttons->addWidget(alias_);
  buttons->addWidget(choose_);
  buttons->addWidget(leave_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(path_line_);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);

  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { OnDirectoryActivated(); });
  // The tree is read in the background: the current directory is marked once it is there.
  connect(dir_model_, &QFileSystemModel::directoryLoaded, this, [this] {
    const QModelIndex index = dir_model_->index(current_dir_);
    if (index.isValid() && tree_->currentIndex() != index) {
      tree_->setCurrentIndex(index);
      tree_->scrollTo(index);
    }
  });
  connect(files_, &QListView::clicked, this, [this] { OnFileSelected(); });
  // A double click first puts the file into the path line, because OnChoose reads the chosen path
  // from that line.
  connect(files_, &QListView::doubleClicked, this, [this] {
    OnFileSelected();
    OnChoose();
  });
  connect(drives_, &QComboBox::textActivated, this,
          [this](const QString& root) { SetCurrentDirectory(root); });
  // Enter in the path line is handled here and does not reach the default button "Vybrat".
  path_line_->installEventFilter(this);
  connect(new_dir_, &QPushButton::clicked, this, [this] { OnNewDirectory(); });
  connect(choose_, &QPushButton::clicked, this, [this] { OnChoose(); });
  connect(leave_, &QPushButton::clicked, this, [this] { reject(); });
  // The alias answer is a fixed marker rather than a path, so Choose returns it as it is.
  connect(alias_, &QPushButton::clicked, this, [this] {
    answer_ = platform::UserInterface::kAliasChosen;
    accept();
  });

  // The dialog starts in the given directory when it exists, else at the root.
  SetCurrentDirectory(QFileInfo(start).isDir() ? start : QDir::rootPath());
}

void DirectorySearchDialog::SetCurrentDirectory(const QString& dir) {
  // The path is made absolute so it compares equal with the paths the tree reports. The tree index
  // is invalid until the model has loaded that directory; the directoryLoaded handler marks it
  // later.
  current_dir_ = QDir(dir).absolutePath();
  QModelIndex index = dir_model_->index(current_dir_);
  if (index.isValid()) {
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
  }
  // setRootPath both starts loading the directory and answers its index, which becomes the list's
  // root.
  files_->setRootIndex(file_model_->setRootPath(current_dir_));
  path_line_->setText(QDir::toNativeSeparators(current_dir_));
}

void DirectorySearchDialog::OnDirectoryActivated() {
  QString path = dir_model_->filePath(tree_->currentIndex());
  // Marking the directory in the tree fires currentChanged again. The guard on current_dir_ stops
  // that second call from repeating the work.
  if (!path.isEmpty() && path != current_dir_) SetCurrentDirectory(path);
}

void DirectorySearchDialog::OnFileSelected() {
  const QString file = file_model_->fileName(files_->currentIndex());
  // The line shows the file's full path in the current directory, in native separators.
  path_line_->setText(QDir::toNativeSeparators(QDir(current_dir_).filePath(file)));
}

// A relative text is resolved against the current directory and normalised. Example: current
// /data, typed plan/../x gives /data/x. Empty input, or input of blanks only, gives an empty path.
QString DirectorySearchDialog::TypedPath() const {
  const QString text = path_line_->text().trimmed();
  if (text.isEmpty()) return {};
  return QDir::cleanPath(QDir(current_dir_).absoluteFilePath(QDir::fromNativeSeparators(text)));
}

void DirectorySearchDialog::RefuseMissing(const QString& path) const {
  // The message names the text as the user typed it, not the resolved path.
  const char* what = mode_ == Mode::kFile ? "Soubor \"" : "Adresář \"";
  platform::Ui().ShowMessage(platform::W(what) + FromQt(path) + "\" neexistuje!");
}

// Enter opens a typed directory. A typed file is accepted only in file mode; in directory mode it
// opens the file's directory. Anything that does not exist gets a message and leaves the dialog
// open.
void DirectorySearchDialog::OnPathEntered() {
  const QString path = TypedPath();
  if (path.isEmpty()) return;
  const QFileInfo typed(path);
  if (typed.isDir()) {
    SetCurrentDirectory(path);
  } else if (typed.isFile() && mode_ == Mode::kFile) {
    answer_ = path;
    accept();
  } else if (typed.isFile()) {
    SetCurrentDirectory(typed.absolutePath());
  } else {
    RefuseMissing(path_line_->text().trimmed());
  }
}

// An empty line passes the existence check. In file mode the call then returns without an answer.
// In directory mode it answers the current directory.
void DirectorySearchDialog::OnChoose() {
  const QString path = TypedPath();
  const QFileInfo typed(path);
  if (!path.isEmpty() && !typed.exists()) {
    RefuseMissing(path_line_->text().trimmed());
    return;
  }
  if (mode_ == Mode::kFile) {
    if (typed.isDir()) SetCurrentDirectory(path);
    if (!typed.isFile()) return;  // a file choice needs a file
    answer_ = path;
  } else {
    // The line shows a file chosen in the list: its directory is the one shown.
    answer_ = typed.isDir() ? path : current_dir_;
  }
  accept();
}

// A new, typed path is created with all its missing parents. Otherwise a fresh name is made in the
// current directory: the base name, then the base name followed by " (2)", " (3)" and so on until
// one is free. The dialog then opens the new directory.
void DirectorySearchDialog::OnNewDirectory() {
  QString path = TypedPath();
  if (path.isEmpty() || QFileInfo::exists(path)) {
    const QDir current(current_dir_);
    const QString base = Tr("Nový adresář");
    path = current.filePath(base);
    for (int n = 2; QFileInfo::exists(path); ++n) {
      path = current.filePath(QString("%1 (%2)").arg(base).arg(n));
    }
  }
  if (!QDir().mkpath(path)) {
    platform::Ui().ShowMessage(platform::W("Nelze vytořit adresář \"") +
                               FromQt(QDir::toNativeSeparators(path)) + "\".");
    return;
  }
  SetCurrentDirectory(path);
}

// Return and Enter in the path line are consumed here. All other events take the normal path.
bool DirectorySearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == path_line_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OnPathEntered();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QString DirectorySearchDialog::Choose() {
  // The answer is cleared first, so reusing the dialog never returns the answer of an earlier run.
  answer_.clear();
  if (exec() != QDialog::Accepted || answer_.isEmpty()) {
    return platform::kNothingChosen;
  }
  return answer_;
}

}  // namespace lhx::gui
