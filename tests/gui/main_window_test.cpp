/*
 * Checks the main window's and the directory search dialog's widgets under the offscreen test
 * application. Widgets are found by object name, and handlers installed with SetHandlers are
 * observed through the order of the calls they record. The dialog tests drive the blocking
 * Choose() by queueing a zero-delay timer that acts once the dialog's event loop runs. A
 * ScriptedUi, scoped to a test, collects messages, so an empty list shows that no message box
 * appeared. Each test calls TestApp first, because widgets need the one QApplication to exist.
 */
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "gui/directory_search_dialog.h"
#include "gui/qt_text.h"
#include "gui_test_app.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::gui {
namespace {

// Searches the parent's descendants by object name; a missing widget records a non-fatal failure
// naming it and gives back null, so the test goes on to report its other checks.
template <class W>
W* Child(QWidget& parent, const char* name) {
  W* widget = parent.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

TEST(MainWindowTest, ControlsHaveTheirCaptionsAndInitialStates) {
  TestApp();
  MainWindow window;
  EXPECT_EQ(window.windowTitle(), "Prevod do XML");
  struct ButtonCase {
    const char* name;
    const char* caption;
    bool visible;
  } buttons[] = {
      {"ButSvet", "Svět", true},
      {"btXMLExport", "XML Export včetně mapy", true},
      {"ButExpNumer", "XML Export numerika", true},
      {"Button1", "XML import numerika", true},
      {"ButXMLExpiOst", "XML Export včetně mapy a ost. pozemků", true},
      {"ButUprXmlDEZ", "UprXmlDEZ", true},
      {"Button2", "Button2", false},
  };
  // The window is shown before visibility is checked, because isVisible is false for every widget
  // of an unshown window, so the Button2 case with false only tells something after show.
  window.show();
  for (const auto& b : buttons) {
    auto* button = Child<QPushButton>(window, b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), Tr(b.caption)) << b.name;
    EXPECT_EQ(button->isVisible(), b.visible) << b.name;
  }
  struct LabelCase {
    const char* name;
    const char* caption;
  } labels[] = {{"Label1", "Typ ISHUL"},
                {"Label3", "Datum vydání číselníku KÚ"},
                {"Label2", "Snižování etatu o induktivní těžbu se provádí vždy"}};
  for (const auto& l : labels) EXPECT_EQ(Child<QLabel>(window, l.name)->text(), Tr(l.caption));

  struct CheckCase {
    const char* name;
    const char* caption;
    bool checked;
  } checks[] = {{"Ch_32eDedEt", "Kateg. 32e zahrnout do induktivního etátu", false},
                {"Ch_Odkor", "V XML odkorněno", true},
                {"Ch_mzdPod80let", "Exportovat mzd pod 80 let, je-li těžební procento", true},
                {"Ch_LHO", "Lesní hospodářské osnovy", true}};
  for (const auto& c : checks) {
    auto* box = Child<QCheckBox>(window, c.name);
    EXPECT_EQ(box->text(), Tr(c.caption));
    EXPECT_EQ(box->isChecked(), c.checked) << c.name;
  }

  auto* typ = Child<QComboBox>(window, "CombTypIS");
  EXPECT_TRUE(typ->isEditable());
  // TypIshul answering "2005" while item 0 is "2001" shows that the window's starting choice is
  // not the first item of the list.
  EXPECT_EQ(typ->count(), 5);
  EXPECT_EQ(typ->itemText(0), "2001");
  EXPECT_EQ(window.TypIshul(), "2005");
  auto* ku = Child<QComboBox>(window, "CombKU_DATUM");
  // The first date is compared with its leading space, as the item holds it.
  EXPECT_EQ(ku->itemText(0), " 1.1.2001");
  EXPECT_EQ(ku->itemText(2), "Dle Ruxu");
  EXPECT_EQ(window.KuDatum(), "30.6.2004");
  EXPECT_EQ(Child<QLineEdit>(window, "Edit1")->text(), "Edit1");
  EXPECT_NE(Child<QWidget>(window, "PanelProHel"), nullptr);
}

TEST(MainWindowTest, ButtonsAndBoxesCallTheirHandlers) {
  TestApp();
  MainWindow window;
  std::vector<std::string> calls;
  MainWindowHandlers handlers;
  handlers.export_numerika = [&] { calls.push_back("numerika"); };
  handlers.svet = [&] { calls.push_back("svet"); };
  // Ch_Odkor starts checked, so one click unchecks it and the handler gets false ("odkor off");
  // Ch_LHO likewise starts checked and its click gives "lho N".
  handlers.odkor_changed = [&](bool on) { calls.push_back(on ? "odkor on" : "odkor off"); };
  handlers.lho_left = [&](bool on) { calls.push_back(on ? "lho A" : "lho N"); };
  window.SetHandlers(handlers);
  Child<QPushButton>(window, "ButExpNumer")->click();
  Child<QPushButton>(window, "ButSvet")->click();
  Child<QCheckBox>(window, "Ch_Odkor")->click();
  Child<QCheckBox>(window, "Ch_LHO")->click();
  // Editing the combo's text calls no handler: the expected calls end with the four clicks above.
  Child<QComboBox>(window, "CombTypIS")->setEditText("2006");
  EXPECT_EQ(window.TypIshul(), "2006");  // a typed value passes as typed
  EXPECT_EQ(calls, (std::vector<std::string>{"numerika", "svet", "odkor off", "lho N"}));
}

// A click that reaches a button while a command works (the command keeps the window painted)
// starts no second command inside the first.
TEST(MainWindowTest, NoCommandStartsWhileOneRuns) {
  TestApp();
  MainWindow window;
  std::vector<std::string> calls;
  MainWindowHandlers handlers;
  // The click on Button1 inside this handler arrives while the export command runs, so it is
  // dropped; "import" is recorded only once, from the later click after the export has returned.
  handlers.export_numerika = [&] {
    calls.push_back("numerika");
    Child<QPushButton>(window, "Button1")->click();
  };
  handlers.import_numerika = [&] { calls.push_back("import"); };
  window.SetHandlers(handlers);
  Child<QPushButton>(window, "ButExpNumer")->click();
  Child<QPushButton>(window, "Button1")->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"numerika", "import"}));
}

TEST(DirectorySearchDialogTest, ButtonsAndAliasVisibility) {
  TestApp();
  DirectorySearchDialog with_alias(Tr("Obecné hledání"), "/", "*.*",
                                   DirectorySearchDialog::Mode::kDirectory, true);
  with_alias.show();
  EXPECT_EQ(with_alias.windowTitle(), Tr("Obecné hledání"));
  EXPECT_EQ(with_alias.ChooseButton()->text(), "Vybrat");
  EXPECT_EQ(with_alias.LeaveButton()->text(), "Opustit");
  EXPECT_TRUE(with_alias.AliasButton()->isVisible());
  DirectorySearchDialog without(Tr("x"), "/no/such/dir", "*.DB",
                                DirectorySearchDialog::Mode::kDirectory, false);
  without.show();
  EXPECT_FALSE(without.AliasButton()->isVisible());
  // The start directory "/no/such/dir" does not exist, so the dialog falls back to the root "/".
  EXPECT_EQ(without.CurrentDirectory(), "/");  // a missing start directory starts at the root
}

// sendEvent delivers the key press synchronously, so the widget has handled Return before
// PressEnter returns.
void PressEnter(QWidget* widget) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
}

// Runs the dialog with `drive` acting in it once it is up; answers what the dialog chose.
QString RunDialog(DirectorySearchDialog& dialog, const std::function<void()>& drive) {
  // The timer is queued before Choose because Choose blocks until the dialog closes; with 0 ms,
  // drive runs as soon as the dialog's modal loop processes events.
  QTimer::singleShot(0, drive);
  return dialog.Choose();
}

// A typed file path with Enter chooses that file; "Nový adresář" creates the typed directory
// (and a numbered "Nový adresář" in the one shown when the typed one exists), enters it, and
// "Vybrat" chooses it.
TEST(DirectorySearchDialogTest, TypedPathsAndNewDirectories) {
  TestApp();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  testing::TempDirectory temp;
  const QString root = QString::fromStdString(temp.path());
  // The temporary stream writes and closes at the end of the statement, so the file exists before
  // the dialog looks for it.
  std::ofstream(temp / "602.xml") << "<x/>";

  DirectorySearchDialog files(Tr("x"), root, "*.xml", DirectorySearchDialog::Mode::kFile, false);
  EXPECT_EQ(RunDialog(files,
                      [&] {
                        files.PathLine()->setText(root + "/602.xml");
                        PressEnter(files.PathLine());
                      }),
            root + "/602.xml");

  DirectorySearchDialog dirs(Tr("x"), root, "*.*", DirectorySearchDialog::Mode::kDirectory, false);
  EXPECT_EQ(RunDialog(dirs,
                      [&] {
                        // The first click creates root/new/ISHULXML and enters it; the second,
                        // with the typed path now existing, creates "Nový adresář" inside the
                        // shown directory, which "Vybrat" then chooses.
                        dirs.PathLine()->setText(root + "/new/ISHULXML");
                        dirs.NewDirectoryButton()->click();
                        EXPECT_EQ(dirs.CurrentDirectory(), root + "/new/ISHULXML");
                        dirs.NewDirectoryButton()->click();
                        dirs.ChooseButton()->click();
                      }),
            root + "/new/ISHULXML/" + Tr("Nový adresář"));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "new/ISHULXML/Nový adresář"));
  // No step showed a message box, so the ScriptedUi recorded no messages.
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace lhx::gui
