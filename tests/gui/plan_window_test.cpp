// The window over a real plan: the first show opens the plan the operator chooses, and "XML
// Export numerika" writes the plan's exchange file with the window's choices, its progress
// in the window's progress line. Dialogs and message boxes are answered by a script; the
// progress line is the window's own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "framework/object_model.h"
#include "framework/world.h"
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
  void ShowMessage(const std::string& text) override { script.ShowMessage(text); }
  bool AskYesNo(const std::string& text) override { return script.AskYesNo(text); }
  std::string ChooseDirectory(const std::string& caption, const std::string& start,
                              const std::string& mask, bool alias_button) override {
    return script.ChooseDirectory(caption, start, mask, alias_button);
  }
  std::string ChooseFile(const std::string& caption, const std::string& start,
                         const std::string& mask) override {
    return script.ChooseFile(caption, start, mask);
  }
};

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
  ui.script.directory_answers = {temp / "PLAN98"};
  window.show();
  QApplication::processEvents();  // the first show opens the plan once the window is up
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
    Click("ButExpNumer");
    const fs::path dir = fs::path(temp / exports[i].out) / "ISHULXML";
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
  Click("Button1");
  EXPECT_EQ(ui.script.messages,
            (std::vector<std::string>{W("Export s mapou tato verze ještě neumí."),
                                      W("Načtení z XML tato verze ještě neumí.")}));
}

TEST_F(PlanWindowTest, NumericImportReplacesThePlanTablesOnlyWhenAFileIsChosen) {
  workspace.SetStore(std::make_unique<shell::PlanDatabaseStore>());
  ui.script.directory_answers = {temp / "PLAN98"};
  window.show();
  QApplication::processEvents();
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

  ui.script.file_answers = {xml};
  Click("Button1");
  EXPECT_TRUE(ui.script.messages.empty());
  EXPECT_EQ(FromQt(window.ProgressLine()->text()),
            W("Načtení ze souboru \"") + lhc + W(".xml\" provedeno."));
  EXPECT_TRUE(tables().first != before.first);
  // The plan was opened again from the imported tables.
  TLesniCelek* plan = workspace.Workspace();
  ASSERT_NE(plan->AktualniOddeleni(), nullptr);
  EXPECT_EQ(workspace.Unit()->GetPropertyText("LHC_KOD"), lhc);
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
