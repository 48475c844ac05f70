// Opening a plan directory from the shell: the directory text as a person gives it, and what
// lhx.ini records of the plan that was opened (nothing when no plan was found).
#include <gtest/gtest.h>

#include <filesystem>

#include "plan_sources/workspace.h"
#include "platform/ini_file.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/lhx_ini.h"
#include "shell/plan_export_workspace.h"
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

}  // namespace
}  // namespace lhx::shell
