/*
 * Answers the main tool's window requests with Qt dialogs. Code 88 opens the options dialog. Every
 * other code opens a modal element explorer over the request's data, or over the world when there
 * is no data; codes 37, 30 and 31 give it its own title. The options dialog edits the working,
 * service and data directories and writes them back only when accepted.
 */
#include "gui/window_main_tool.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "framework/world.h"
#include "gui/element_explorer.h"
#include "gui/qt_text.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace lhx::gui {

const ClassInfo& TWindowMainTool::StaticClass() {
  // Built once, on the first call, and kept from then on.
  static const ClassInfo info = ClassBuilder<TWindowMainTool>("TWindowMainTool").Build();
  return info;
}

void TWindowMainTool::OpenWindow(int code, TElement* data) {
  if (code == 88) {
    OpenOptionsDialog();
    return;
  }
  TElement* root = data ? data : World();
  // With neither data nor a world, nothing opens.
  if (root == nullptr) return;
  ElementExplorer explorer(*root, window_);
  if (code == 37) explorer.setWindowTitle(ToQt(platform::W("Model vlastníků")));
  if (code == 30 || code == 31) {
    explorer.setWindowTitle(ToQt(platform::W("Prohlížení zdroje dat")));
  }
  explorer.exec();
}

void TWindowMainTool::OpenOptionsDialog() {
  shell::TOptions* options = GetOptions();
  QDialog dialog(window_);
  dialog.setWindowTitle(ToQt(platform::W("Možnosti")));
  // The layout hands the fields and buttons to the dialog, so they are destroyed with it when this
  // method returns; their texts are read before that.
  auto* form = new QFormLayout(&dialog);
  auto* working = new QLineEdit(ToQt(options->working_directory));
  auto* program = new QLineEdit(ToQt(platform::ExecutableDirectory()));
  program->setReadOnly(true);
  auto* service = new QLineEdit(ToQt(options->GetServiceDirectory()));
  auto* data = new QLineEdit(ToQt(options->data_directory));
  form->addRow(ToQt(platform::W("Pracovní adresář")), working);
  form->addRow(ToQt(platform::W("Adresář programu")), program);
  form->addRow(ToQt(platform::W("Servisní adresář")), service);
  form->addRow(ToQt(platform::W("Adresář dat")), data);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Cancelling leaves the options as they were. The program directory is only shown and never
  // written.
  if (dialog.exec() != QDialog::Accepted) return;
  options->working_directory = FromQt(working->text());
  options->SetServiceDirectory(FromQt(service->text()));
  options->data_directory = FromQt(data->text());
}

}  // namespace lhx::gui
