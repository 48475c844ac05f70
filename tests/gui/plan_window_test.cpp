// The window over a real plan: the first show opens the plan the operator chooses, and "XML
// Export numerika" writes the plan's exchange file with the window's choices, its progress
// in the window's progress line. Dialogs and message boxes are answered by a script (the
// directory search window itself where a test drives it); the progress line is the window's
// own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "framework/object_model.h"
#include "framework/world.h"
#include "gui/directory_search_dialog.h"
#include "gui/element_explorer.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "gui/shell_binding.h"
#include "gui/window_main_tool.h"
#include "gui_test_app.h"
#include "plan_sources/workspace.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/lhx_ini.h"
#include "shell/plan_database_store.h"
#include "shell/plan_shell_workspace.h"
#include "shell/register_all_classes.h"
#include "support/directory_contents.h"
#include "support/libxml2_validation.h"
#include "support/temp_directory.h"

namespace lhx::gui {
namespace {

namespace fs = std::filesystem;
using platform::W;

// The window's progress line and event pump, with scripted dialogs and message boxes.
class ScriptedDialogs : public QtUserInterface {
 public:
  platform::ScriptedUi script;
  bool real_directory_window = false;
  void ShowMessage(const std::string& text) override { script.ShowMessage(text); }
  bool AskYesNo(const std::string& text) override { return script.AskYesNo(text); }
  std::string ChooseDirectory(const std::string& caption, const std::string& start,
                              const std::string& mask, bool alias_button) override {
    if (real_directory_window) {
      return QtUserInterface::ChooseDirectory(caption, start, mask, alias_button);
    }
    return script.ChooseDirectory(caption, start, mask, alias_button);
  }
  std::string ChooseFile(const std::string& caption, const std::string& start,
                         const std::string& mask) override {
    return script.ChooseFile(caption, start, mask);
  }
};

// Acts in the modal window of class Dialog once one is open, for as long as the answer lives.
template <class Dialog>
std::unique_ptr<QTimer> WhenOpen(std::function<void(Dialog&)> act) {
  auto timer = std::make_unique<QTimer>();
  QTimer* polling = timer.get();
  QObject::connect(polling, &QTimer::timeout, [polling, act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    polling->stop();
    act(*dialog);
  });
  timer->start(0);
  return timer;
}

// The text after the prologue's three lines.
std::string Body(const std::string& xml) {
  size_t at = 0;
  for (int line = 0; line < 3 && at != std::string::npos; ++line) at = xml.find('\n', at + 1);
  return at == std::string::npos ? std::string() : xml.substr(at);
}

class PlanWindowTest : public ::testing::Test {
 protected:
  PlanWindowTest() {
    shell::RegisterAllClasses();
    // The sample plan with its shared PHS tables beside it, so the test writes into a copy.
    for (const char* folder : {"PLAN98", "PHS"}) {
      fs::copy(fs::path(LHX_SAMPLES_DIR) / "plan" / folder, fs::path(temp.path()) / folder,
               fs::copy_options::recursive);
    }
    shell::SetLhxIniPath(temp / "lhx.ini");
    ui.SetProgressLine(window.ProgressLine());
    world.SetMainTool(main_tool);
    window.SetHandlers(BindShell(window, converter, world, *main_tool));
  }
  ~PlanWindowTest() override { shell::SetLhxIniPath(""); }

  void Click(const char* button) { window.findChild<QPushButton*>(button)->click(); }
  void OpenPlan() {
    ui.script.directory_answers = {temp / "PLAN98"};
    window.show();
    QApplication::processEvents();  // the first show opens the plan once the window is up
  }

  QApplication& app = TestApp();  // first: the window below needs it
  ScriptedDialogs ui;
  platform::ScopedUi scoped{ui};
  testing::TempDirectory temp;
  TWCSWorld world;
  TWindowMainTool* main_tool = new TWindowMainTool();
  shell::PlanShellWorkspace workspace{world};
  shell::ConverterShell converter{workspace};
  MainWindow window;
};

TEST_F(PlanWindowTest, FirstShowOpensThePlanAndTheNumericExportWritesAValidFile) {
  OpenPlan();
  ASSERT_EQ(ui.script.dialog_captions, std::vector<std::string>{W("Obecné hledání")});
  EXPECT_TRUE(ui.script.messages.empty());
  TLesniCelek* plan = workspace.Workspace();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(world.GetObjectModel()->FindElementByName("TLesniCelek"), plan);
  EXPECT_EQ(plan->JakBylNacten(), "Rux98-Paradox");
  EXPECT_NE(plan->AktualniOddeleni(), nullptr);
  EXPECT_EQ(window.LhoChecked(), workspace.Unit()->GetPropertyText("LHO") == "A");
  const std::string lhc = workspace.Unit()->GetPropertyText("LHC_KOD");
  ASSERT_NE(lhc, "0");

  // Two exports that differ in the window's type year and bark switch.
  const struct {
    const char* typ;
    bool odkor;
    const char* out;
  } exports[] = {{"2005", true, "a"}, {"2004", false, "b"}};
  std::string bodies[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(exports[i].out);
    window.findChild<QComboBox*>("CombTypIS")->setEditText(exports[i].typ);
    auto* odkor = window.findChild<QCheckBox*>("Ch_Odkor");
    if (odkor->isChecked() != exports[i].odkor) odkor->click();
    ui.script.progress.clear();
    ui.script.directory_answers = {temp / exports[i].out};
    const fs::path dir = fs::path(temp / exports[i].out) / "ISHULXML";
    // "Konec exportu do XML" comes when the file has its name, not while it is a ".part".
    bool final_name_at_end = false;
    ui.script.on_message = [&](const std::string& text) {
      if (text == "Konec exportu do XML") {
        final_name_at_end =
            fs::exists(dir / (lhc + ".xml")) && !fs::exists(dir / (lhc + ".xml.part"));
      }
    };
    Click("ButExpNumer");
    ui.script.on_message = nullptr;
    EXPECT_TRUE(final_name_at_end);
    EXPECT_EQ(testing::ValidateWithLibxml2((dir / (lhc + ".xml")).string()), "");
    EXPECT_TRUE(fs::exists(dir / (lhc + ".dtd")));
    EXPECT_TRUE(fs::exists(dir / "error.txt"));
    const std::string xml = testing::FileBytes(dir / (lhc + ".xml"));
    EXPECT_NE(xml.find(std::string("<?ISLH ") + exports[i].typ + " "), std::string::npos);
    bodies[i] = Body(xml);
    EXPECT_EQ(FromQt(window.ProgressLine()->text()), "Export proveden.");
    EXPECT_EQ(ui.script.messages, std::vector<std::string>{"Konec exportu do XML"});
    ui.script.messages.clear();
  }
  EXPECT_NE(bodies[0], bodies[1]);  // volumes with and without bark

  // The exports with map and the import say what they cannot do yet.
  Click("btXMLExport");
  ui.script.file_answers = {temp / "a/ISHULXML/" + lhc + ".xml"};
  ui.script.yes_no_answers = {true};
  Click("Button1");
  EXPECT_EQ(ui.script.messages,
            (std::vector<std::string>{W("Export s mapou tato verze ještě neumí."),
                                      W("Načtení z XML tato verze ještě neumí.")}));
}

TEST_F(PlanWindowTest, NumericImportReplacesThePlanTablesOnlyWhenAFileIsChosen) {
  workspace.SetStore(std::make_unique<shell::PlanDatabaseStore>());
  OpenPlan();
  const std::string lhc = workspace.Unit()->GetPropertyText("LHC_KOD");
  ui.script.directory_answers = {temp / "out"};
  Click("ButExpNumer");
  const std::string xml = temp / ("out/ISHULXML/" + lhc + ".xml");
  ASSERT_TRUE(fs::exists(xml));
  auto tables = [&] {
    return std::pair(testing::DirectoryContents(temp / "PLAN98"),
                     testing::DirectoryContents(temp / "PHS"));
  };
  const auto before = tables();

  ui.script.messages.clear();
  Click("Button1");  // no file chosen
  EXPECT_TRUE(ui.script.messages.empty());
  EXPECT_TRUE(tables() == before);

  // The operator is asked first, with the plan named; "no" leaves the plan as it was.
  ui.script.file_answers = {xml};
  ui.script.yes_no_answers = {false};
  Click("Button1");
  ASSERT_EQ(ui.script.questions.size(), 1u);
  EXPECT_NE(ui.script.questions[0].find(W("\" nahradí plán ") + lhc + " "), std::string::npos)
      << ui.script.questions[0];
  EXPECT_NE(ui.script.questions[0].find(temp / "PLAN98"), std::string::npos);
  EXPECT_TRUE(ui.script.messages.empty());
  EXPECT_TRUE(tables() == before);

  ui.script.file_answers = {xml};
  ui.script.yes_no_answers = {true};
  Click("Button1");
  // The sample plan: 4 compartments and 48 stand groups.
  ASSERT_EQ(ui.script.messages.size(), 1u);
  EXPECT_EQ(ui.script.messages[0].rfind(W("Do plánu ") + lhc + " ", 0), 0u);
  EXPECT_NE(ui.script.messages[0].find(W(" zapsáno: oddělení 4, porostních skupin 48, záznamů ")),
            std::string::npos)
      << ui.script.messages[0];
  EXPECT_EQ(FromQt(window.ProgressLine()->text()),
            W("Načtení ze souboru \"") + lhc + W(".xml\" provedeno."));
  EXPECT_TRUE(tables().first != before.first);
  // The plan was opened again from the imported tables.
  TLesniCelek* plan = workspace.Workspace();
  ASSERT_NE(plan->AktualniOddeleni(), nullptr);
  EXPECT_EQ(workspace.Unit()->GetPropertyText("LHC_KOD"), lhc);
}

// The directory search window refuses a typed directory that does not exist, on Enter and on
// "Vybrat", instead of choosing the directory it shows (the plan's): nothing is written.
TEST_F(PlanWindowTest, ATypedDirectoryThatDoesNotExistIsRefusedAndNothingIsWritten) {
  OpenPlan();
  ASSERT_NE(workspace.Workspace(), nullptr);
  const auto before = testing::DirectoryContents(temp.path());
  const std::string missing = temp / "nowhere/deeper";
  ui.real_directory_window = true;
  bool driven = false;
  const auto drive = WhenOpen<DirectorySearchDialog>([&](DirectorySearchDialog& dialog) {
    dialog.PathLine()->setText(QString::fromStdString(missing));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.PathLine(), &enter);
    EXPECT_TRUE(dialog.isVisible());
    dialog.ChooseButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.LeaveButton()->click();
    driven = true;
  });
  Click("ButExpNumer");
  EXPECT_TRUE(driven);
  const std::string refusal = W("Adresář \"") + missing + W("\" neexistuje!");
  EXPECT_EQ(ui.script.messages, (std::vector<std::string>{refusal, refusal}));
  EXPECT_TRUE(testing::DirectoryContents(temp.path()) == before);
}

// "Svět" over the opened plan: browsing the plan workspace's values shows no message box.
TEST_F(PlanWindowTest, BrowsingTheWorldShowsNoDialog) {
  OpenPlan();
  ui.script.messages.clear();
  bool browsed = false;
  const auto browse = WhenOpen<ElementExplorer>([&](ElementExplorer& explorer) {
    explorer.reject();  // whatever is found below
    const auto items =
        explorer.Tree()->findItems("TLesniCelek", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.empty());
    explorer.Tree()->setCurrentItem(items.front());  // as a click does
    EXPECT_GT(explorer.Properties()->rowCount(), 0);
    browsed = true;
  });
  SetWorld(&world);  // the main tool receives the posted message through the program's world
  Click("ButSvet");
  EXPECT_TRUE(browsed);
  EXPECT_TRUE(ui.script.messages.empty()) << ui.script.messages.front();
}

TEST_F(PlanWindowTest, DirectoryWithoutPlanDataClosesTheWindow) {
  ui.script.directory_answers = {temp / "PHS"};
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(ui.script.messages, std::vector<std::string>{W("V adresáři \"\" nejsou data LHP")});
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace lhx::gui
