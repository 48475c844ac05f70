// Reading Paradox plans into the plan model: the sample plan and a builder plan with the
// situations of real plans, compartment by compartment, in both layouts.
#include "plan_sources/plan_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/properties.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/stand.h"
#include "plan_sources/plan_database.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "support/temp_directory.h"

namespace lhx::plan_sources {
namespace {

namespace fs = std::filesystem;

// Every compartment of a plan database read into one unit (the unit keeps one compartment at
// a time, so the compartments read are kept here).
struct ReadPlan {
  TLHC unit;
  std::vector<std::unique_ptr<TOddeleni>> compartments;
};

void ReadAll(PlanDatabase& db, ReadPlan& plan) {
  NactiLHC(plan.unit, db);
  tables::Table& odd = db.Table(PlanTableId::kOddeleni);
  for (odd.First(); !odd.Eof();) plan.compartments.emplace_back(NactiOddeleni98(db, true));
}

TEST(PlanReaderSmoke, ReadsTheSamplePlan) {
  RegisterPlanModelClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  TOvr98 db({fs::path(LHX_SAMPLE_PLAN_DIR) / "PLAN98", "", LHX_CODE_LIST_DIR, true});
  ReadPlan plan;
  ReadAll(db, plan);
  EXPECT_FALSE(plan.compartments.empty());
  EXPECT_NE(plan.unit.LHC_KOD(), 0);
  for (auto& c : plan.compartments) EXPECT_GT(c->DilecMN()->PocetPrvku(), 0);
}

}  // namespace
}  // namespace lhx::plan_sources
