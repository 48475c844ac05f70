// Opening a plan directory from the shell: the directory text as a person gives it, and what
// lhx.ini records of the plan that was opened (nothing when no plan was found); the commands
// on directories named with Czech letters.
#include <gtest/gtest.h>

#include <filesystem>

#include "plan_sources/workspace.h"
#include "platform/ini_file.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/export_commands.h"
#include "shell/import_command.h"
#include "shell/lhx_ini.h"
#include "shell/plan_export_workspace.h"
#include "shell/validate_command.h"
#include "plan_sources/plan_location.h"
#include "shell/register_all_classes.h"
#include "support/temp_directory.h"

namespace lhx::shell {
namespace {

namespace fs = std::filesystem;

TEST(PlanOpening, TheDirectoryTextLosesItsBlanksAndOneTrailingSeparator) {
  EXPECT_EQ(plan_sources::NormalizePlanDirectory(" C:\\DATA\\ "), "C:\\DATA");
  EXPECT_EQ(plan_sources::NormalizePlanDirectory("/plans/PLAN98//"), "/plans/PLAN98/");
}

TEST(PlanOpening, LhxIniRecordsTheDirectoryOfAPlanOnly) {
  RegisterAllClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  testing::TempDirectory temp;
  for (const char* folder : {"PLAN98", "PHS"}) {
    fs::copy(fs::path(LHX_SAMPLES_DIR) / "plan" / folder, fs::path(temp.path()) / folder,
             fs::copy_options::recursive);
  }
  SetLhxIniPath(temp / "lhx.ini");
  {
    TLesniCelek plan;
    ASSERT_TRUE(OpenPlanDirectory(plan, temp / "PLAN98/"));
    const platform::IniFile ini(temp / "lhx.ini");
    EXPECT_EQ(ini.ReadString("DATABASE", "DATA_OBECNE", ""), temp / "PLAN98");
    EXPECT_EQ(ini.ReadString("DATABASE", "DATA", ""), "PATH=" + temp / "PLAN98");
  }
  fs::remove(temp / "lhx.ini");
  fs::create_directories(temp / "nothing");
  TLesniCelek none;
  EXPECT_FALSE(OpenPlanDirectory(none, temp / "nothing"));
  EXPECT_EQ(ui.messages.back(), platform::W("V adresáři \"\" nejsou data LHP"));
  EXPECT_FALSE(fs::exists(temp / "lhx.ini"));
  SetLhxIniPath("");
}

// A plan in "Plán lesa" exported into "Výstup", the file validated and imported into a new plan
// in "Nový plán": the paths reach the file system as given, and lhx.ini keeps the directory as
// Windows-1250 text.
TEST(PlanOpening, CommandsTakeDirectoriesWithCzechLetters) {
  RegisterAllClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  testing::TempDirectory temp;
  const fs::path plan = fs::path(temp.path()) / "Plán lesa";
  fs::create_directories(plan);
  for (const char* folder : {"PLAN98", "PHS"}) {
    fs::copy(fs::path(LHX_SAMPLES_DIR) / "plan" / folder, plan / folder,
             fs::copy_options::recursive);
  }
  SetLhxIniPath(temp / "lhx.ini");
  ExportOptions exporting;
  exporting.plan_dir = plan / "PLAN98";
  exporting.out_dir = fs::path(temp.path()) / "Výstup";
  exporting.dtd_directory = LHX_DATA_DIR;
  const ExportResult exported = ExportPlanDirectory(ExportKind::kNumerika, exporting);
  ASSERT_EQ(exported.status, CommandResult::kDone) << exported.error;
  EXPECT_EQ(exported.directory, exporting.out_dir / "ISHULXML");
  const fs::path file = exported.directory / "602.xml";
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(platform::IniFile(temp / "lhx.ini").ReadString("DATABASE", "DATA_OBECNE", ""),
            temp / platform::W("Plán lesa/PLAN98"));
  EXPECT_TRUE(RunValidate({file, {}}).Valid());

  const fs::path imported = fs::path(temp.path()) / "Nový plán" / "PLAN98";
  ASSERT_EQ(CreateNewPlan(imported), "");
  ImportOptions importing;
  importing.xml = file;
  importing.plan_dir = imported;
  importing.code_lists = fs::path(LHX_DATA_DIR) / "ciselnik";
  const ImportResult result = ImportExchangeFile(importing);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.counts.compartments, 4);
  EXPECT_EQ(result.counts.groups, 48);
  SetLhxIniPath("");
}

}  // namespace
}  // namespace lhx::shell
