/*
 * Tests ConverterShell against a fake workspace that counts plan openings and unit record stores
 * and returns fixed or null answers for everything else. The first test shows that repeated
 * FormShow opens the plan once, aligns the unit's LHO property with the window's box, and that the
 * odkor and LHO controls write the unit's switches and property. The second shows that without an
 * opened plan the commands fail with one message each, and that the map exports are refused before
 * any directory dialog.
 */
#include "shell/converter_shell.h"

#include <gtest/gtest.h>

#include "plan_model/plan_unit.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx::shell {
namespace {

class FakeShellWorkspace : public ShellWorkspace {
 public:
  TLHC unit;
  bool has_plan = true;
  int opens = 0;
  int stores = 0;
  TElement* Unit() override { return &unit; }
  std::string GeneralDataDirectory() override { return "C:"; }
  void RemoveMapUnitSpaces() override {}
  islhc::ExportPlan* Plan() override { return nullptr; }
  islhc::ExportSupplier* Supplier() override { return nullptr; }
  std::string PlanName() override { return "1033"; }
  bool ImportExchangeFile(const std::filesystem::path&, ImportCounts&) override { return true; }
  bool OpenPlan() override {
    ++opens;
    // Each call is counted, and has_plan lets a test make the plan fail to open.
    return has_plan;
  }
  void StoreUnitRecord() override { ++stores; }
  PlanPosition Position() override { return {}; }
  MapPanelAccess* MapPanelAccessor() override { return nullptr; }
};

TEST(ConverterShell, FirstShowOpensThePlanOnceAndSyncsTheLhoBox) {
  struct Case {
    std::string lho;
    bool box_after;
    std::string lho_after;
    int stores;
  } cases[] = {{"A", true, "A", 0}, {"", false, "N", 1}, {"N", false, "N", 1}};
  for (const Case& c : cases) {
    platform::ScriptedUi ui;
    platform::ScopedUi scoped(ui);
    FakeShellWorkspace workspace;
    workspace.unit.SetPropertyText("LHO", c.lho);
    ConverterShell shell(workspace);
    WindowChoices choices;
    choices.odkor = false;
    ASSERT_TRUE(shell.FormShow(choices));
    // The second show must not open the plan again, as opens == 1 checks.
    ASSERT_TRUE(shell.FormShow(choices));
    EXPECT_EQ(workspace.opens, 1);
    EXPECT_EQ(choices.lho, c.box_after) << c.lho;
    EXPECT_EQ(workspace.unit.GetPropertyText("LHO"), c.lho_after);
    EXPECT_EQ(workspace.stores, c.stores);
    EXPECT_FALSE(workspace.unit.Switches().odkor_xml);
    // Clicking odkor on sets the unit's odkor_xml switch, which was off after the shows.
    shell.OdkorClicked(true);
    EXPECT_TRUE(workspace.unit.Switches().odkor_xml);
    // Leaving the LHO box checked writes "A" whatever the case started with.
    shell.LhoLeft(true);
    EXPECT_EQ(workspace.unit.GetPropertyText("LHO"), "A");
  }
}

TEST(ConverterShell, CommandsNeedAnOpenedPlanAndTheMapExportsAMapPanel) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  FakeShellWorkspace workspace;
  workspace.has_plan = false;
  ConverterShell shell(workspace);
  WindowChoices choices;
  EXPECT_FALSE(shell.FormShow(choices));  // the workspace has said why
  // A failed FormShow adds no message of its own.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(shell.Export(ExportKind::kNumerika, choices), CommandResult::kFailed);
  EXPECT_EQ(shell.Import(), CommandResult::kFailed);
  // Export and Import each add the same message, giving two.
  EXPECT_EQ(ui.messages, std::vector<std::string>(2, platform::W("Plán není otevřen.")));

  ui.messages.clear();
  workspace.has_plan = true;
  ASSERT_TRUE(shell.FormShow(choices));
  // Both map export kinds fail even with the plan opened.
  for (ExportKind kind : {ExportKind::kWithMap, ExportKind::kWithMapAndOtherLand})
    EXPECT_EQ(shell.Export(kind, choices), CommandResult::kFailed);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>(2, platform::W("Export s mapou tato verze ještě neumí.")));
  EXPECT_TRUE(ui.dialog_captions.empty());  // refused before any directory was asked for
}

}  // namespace
}  // namespace lhx::shell
