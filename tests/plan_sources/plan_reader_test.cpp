// Reading Paradox plans into the plan model: the sample plan and a builder plan with the
// situations of real plans, compartment by compartment, in both layouts.
#include "plan_sources/paradox/plan_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/properties.h"
#include "plan_model/compartment.h"
#include "plan_model/land_units.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/paradox/plan_database.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::plan_sources {
namespace {

namespace fs = std::filesystem;
using platform::W;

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

namespace lhx::plan_sources {
namespace {

class SituationsRead : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterPlanModelClasses();
    dir_ = new testing::TempDirectory;
    planbuilder::GeneratorOptions o;
    o.compartments = 4;
    o.groups_per_compartment = 14;
    o.seed = 5;
    o.situations = true;
    planbuilder::WritePlanForms(planbuilder::GeneratePlan(o), dir_->path(),
                                {"rux98", "rux97", "phs"});
  }
  static void TearDownTestSuite() { delete dir_; }
  static testing::TempDirectory* dir_;
};
testing::TempDirectory* SituationsRead::dir_ = nullptr;

// The plan read in one layout, as text: stands with their land units and forest offices,
// groups with theirs, storeys with the stock year and the species with their volumes.
std::string Dump(ReadPlan& plan) {
  std::string out;
  for (auto& c : plan.compartments) {
    for (TDilec* d : c->Dilce()) {
      for (TPorost* p : d->Porosty()) {
        out += "\n" + p->CeleOznaceni() + " BZL:";
        for (auto* b : p->BezlesiMN()->Members())
          out += b->GetName() + "|" + b->GetPropertyText("LLES_URAD") + ",";
        for (auto* g : plan_model::MembersOf<TPorostniSkupina>(p->PorostniSkupinaMN())) {
          out += " [" + g->GetName() + " " + g->GetPropertyText("LLES_URAD") + " " +
                 g->GetPropertyText("TER_TYP");
          for (TEtaz* e : g->Etaze()) {
            out += " (" + e->GetName() + " " + e->GetPropertyText("Rok_zjisteni_zasoby");
            for (TDrevina* dr : e->Dreviny())
              out += " " + dr->GetName() + ":" + dr->GetPropertyText("DR_ZAS_CEL") + "/" +
                     dr->GetPropertyText("DR_TO") + "/" + dr->GetPropertyText("PROC_SOUS");
            out += ")";
          }
          out += "]";
        }
      }
    }
  }
  return out;
}

bool AnyMessageHas(const std::vector<std::string>& messages, const std::string& text) {
  for (const std::string& m : messages)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(SituationsRead, BothLayoutsReadTheSituationsAlike) {
  std::string dumps[2];
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "1997" : "1998");
    platform::ScriptedUi ui;
    platform::ScopedUi scoped(ui);
    PlanDirectories dirs{fs::path(dir_->path()) / (old ? "PLAN97" : "PLAN98"), "",
                         LHX_CODE_LIST_DIR, true};
    std::unique_ptr<PlanDatabase> db;
    if (old) {
      db = std::make_unique<TOvr>(dirs);
    } else {
      db = std::make_unique<TOvr98>(dirs);
    }
    ReadPlan plan;
    ReadAll(*db, plan);
    // Puv_Dat "0" names the layout.
    EXPECT_EQ(plan.unit.GetPropertyText("PUVOD_DAT"), old ? "RUX 97" : "RUX 98");
    dumps[old] = Dump(plan);
    const std::string& dump = dumps[old];
    // Non-stocked land 5 three times: "5", "5a", "5b"; a number 0 is reported and skipped.
    EXPECT_NE(dump.find("BZL 5|207205,BZL 5a|207205,BZL 5b|207205,"), std::string::npos);
    EXPECT_TRUE(AnyMessageHas(ui.messages, W(" vyskytuje se chybné označení bezlesi.")));
    // The repeated stand is reported with its link and identifier, and not read.
    EXPECT_TRUE(AnyMessageHas(ui.messages, W(" vyskytuje se duplicitní označení porostu.vazba=")));
    // BK again with share 100 gets an element of its own, a third one is reported and not
    // read; SM again overwrites and is reported.
    EXPECT_NE(dump.find("DREV BK:240/90/0 DREV BKs:160/0/100)"), std::string::npos);
    EXPECT_TRUE(AnyMessageHas(ui.messages, W("BK vyskytuje se duplicitní drevina. vazba=")));
    EXPECT_TRUE(AnyMessageHas(ui.messages, W("SM vyskytuje se duplicitní drevina. vazba=")));
    // Two-digit stock years, and the ORP rule: another ORP for a six-digit cadastral code,
    // the office kept for a five-digit one.
    EXPECT_NE(dump.find("[SKUP 12  207205  (ETAZ  1  1985"), std::string::npos);
    EXPECT_NE(dump.find("[SKUP a1  150000  (ETAZ  1  1950"), std::string::npos);
    // A compartment without sub-compartments gets "-" with a stand "-".
    EXPECT_NE(dump.find("Porost: 5--"), std::string::npos);
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace lhx::plan_sources
