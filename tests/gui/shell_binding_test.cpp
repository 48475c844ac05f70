/*
 * Checks that BindShell wires the main window's buttons and boxes to a ConverterShell over a fake
 * workspace, with a scripted UI answering every dialog. The fixture fills the unit's properties,
 * points the general data directory at a temporary directory and sets the DTD directory. It then
 * sets the world's main tool before installing the handlers. Each test clicks widgets found by
 * object name and checks the files written, the unit's properties and switches, and what the
 * scripted UI recorded.
 */
#include "gui/shell_binding.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "framework/world.h"
#include "gui/window_main_tool.h"
#include "gui_test_app.h"
#include "plan_model/plan_unit.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::gui {
namespace {

namespace fs = std::filesystem;

// A plan workspace with a unit (number 1033, an outline) and no compartments.
class FakeWorkspace : public shell::ShellWorkspace {
 public:
  // Unit() hands out this object, so whatever the shell writes to the unit is read back from here
  // by the tests.
  TLHC unit;
  std::string general_directory;
  // Counts StoreUnitRecord calls; the tests expect exactly one per LHO change.
  int stores = 0;
  TElement* Unit() override { return &unit; }
  std::string GeneralDataDirectory() override { return general_directory; }
  void RemoveMapUnitSpaces() override {}
  islhc::ExportPlan* Plan() override { return nullptr; }
  islhc::ExportSupplier* Supplier() override { return nullptr; }
  std::string PlanName() override { return "1033"; }
  bool ImportExchangeFile(const fs::path&, shell::ImportCounts&) override { return true; }
  bool OpenPlan() override { return true; }
  void StoreUnitRecord() override { ++stores; }
  shell::PlanPosition Position() override { return {}; }
  shell::MapPanelAccess* MapPanelAccessor() override { return nullptr; }
};

class ShellBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace.unit.SetPropertyInt("LHC_KOD", 1033);
    // Starts empty; the first show is expected to write "N" here.
    workspace.unit.SetPropertyText("LHO", "");
    workspace.general_directory = dir.string();
    shell.SetDtdDirectory(LHX_DATA_DIR);
    world.SetMainTool(main_tool);
    // Runs after SetMainTool so the bound handlers see the world with its main tool.
    window.SetHandlers(BindShell(window, shell, world, *main_tool));
  }

  QApplication& app = TestApp();  // first: the window below needs it
  platform::ScriptedUi ui;
  // Declared after ui, so it is destroyed first and the scripted UI outlives the redirection.
  platform::ScopedUi scoped{ui};
  testing::TempDirectory temp;
  // Initialised from temp, which must therefore be declared above it.
  fs::path dir{temp.path()};
  FakeWorkspace workspace;
  // Declared after workspace, which it is constructed from.
  shell::ConverterShell shell{workspace};
  TWCSWorld world;
  TWindowMainTool* main_tool = new TWindowMainTool();
  MainWindow window;
};

TEST_F(ShellBindingTest, FirstShowSyncsTheLhoBoxAndAnExportRunsWithScriptedDialogs) {
  window.show();
  QApplication::processEvents();      // the first show opens the plan once the window is up
  EXPECT_FALSE(window.LhoChecked());  // the plan's LHO is not "A"
  // The unchecked box and the stored "N" agree, and the one store comes from that sync.
  EXPECT_EQ(workspace.unit.GetPropertyText("LHO"), "N");
  EXPECT_EQ(workspace.stores, 1);

  window.findChild<QComboBox*>("CombTypIS")->setEditText("2004");
  // One answer for the directory dialog; the export writes into an ISHULXML directory below it.
  ui.directory_answers = {dir.string()};
  window.findChild<QPushButton*>("ButExpNumer")->click();
  const fs::path out = dir / "ISHULXML";
  EXPECT_TRUE(fs::exists(out / "1033.xml"));
  EXPECT_TRUE(fs::exists(out / "1033.dtd"));
  EXPECT_TRUE(fs::exists(out / "error.txt"));
  ASSERT_FALSE(ui.progress.empty());
  EXPECT_EQ(ui.progress.back(), "Export proveden.");
  EXPECT_TRUE(workspace.unit.Switches().sniz_etat_xml);

  // A cancelled directory choice ends the command with nothing written.
  fs::remove_all(out);
  // With no answer queued, the directory dialog counts as cancelled.
  ui.directory_answers.clear();
  window.findChild<QPushButton*>("btXMLExport")->click();
  EXPECT_FALSE(fs::exists(out));
}

// "UprXmlDEZ" and the hidden "Button2" reformat the exchange file the operator chooses.
TEST_F(ShellBindingTest, TheReformatButtonsRewriteTheChosenFile) {
  const fs::path xml = dir / "1033.xml";
  std::ofstream(xml, std::ios::binary) << "<A><B/>";
  // One file answer for each of the two buttons clicked below.
  ui.file_answers = {xml.string(), xml.string()};
  window.findChild<QPushButton*>("ButUprXmlDEZ")->click();
  EXPECT_TRUE(fs::exists(dir / "1033p.xml"));
  // The first button writes only the "p" file; the "t" file comes from the second.
  EXPECT_FALSE(fs::exists(dir / "1033t.xml"));
  window.findChild<QPushButton*>("Button2")->click();
  EXPECT_TRUE(fs::exists(dir / "1033t.xml"));
  EXPECT_EQ(ui.progress.back(), "hotovo");
  // Neither reformat shows a message box.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ShellBindingTest, BoxesSetTheSwitchesAndTheLhoBoxStoresTheUnit) {
  window.findChild<QCheckBox*>("Ch_Odkor")->click();
  EXPECT_FALSE(workspace.unit.Switches().odkor_xml);
  window.findChild<QCheckBox*>("Ch_LHO")->click();  // checked -> unchecked
  EXPECT_EQ(workspace.unit.GetPropertyText("LHO"), "N");
  // The window is never shown in this test, so this click is the only store.
  EXPECT_EQ(workspace.stores, 1);
}

}  // namespace
}  // namespace lhx::gui
