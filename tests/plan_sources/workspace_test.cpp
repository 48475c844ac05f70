// The plan workspace: the source kind recognised from the files of a directory, the
// compartment list and stream over a generated plan, a
// 1998 plan of before the upgrades, an empty plan, the source kinds that are refused, and the
// item lists of the standard.
#include "plan_sources/workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/kasor_error.h"
#include "framework/list_elements.h"
#include "framework/properties.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_string_list.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/plan_source_registry.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"
#include "tables/paradox_table.h"

namespace lhx {
namespace {

namespace fs = std::filesystem;
using namespace plan_sources;

void Touch(const std::string& path, const std::string& text = "") {
  std::ofstream(path, std::ios::binary) << text;
}

// A standard data file header with the given columns and no records.
std::string FstHeader(std::initializer_list<const char*> columns) {
  std::string text = "|\r\n;\r\n" + std::to_string(columns.size()) + "\r\n";
  for (const char* column : columns) text += std::string(column) + "\r\n";
  return text + "0\r\n";
}

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() : scoped_ui_(ui_) { RegisterPlanModelClasses(); }

  std::string Build(int compartments, bool situations = false) {
    planbuilder::GeneratorOptions options;
    options.compartments = compartments;
    options.groups_per_compartment = 4;
    options.seed = 9;
    options.situations = situations;
    planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), temp_.path(),
                                {"rux98", "rux97", "phs"});
    return temp_.path();
  }
  std::unique_ptr<TLesniCelek> Open(const std::string& dir) {
    auto workspace = std::make_unique<TLesniCelek>();
    workspace->SetCodeListDirectory(LHX_CODE_LIST_DIR);
    workspace->OtevriAdresarLHP(platform::ToFsPath(dir));
    return workspace;
  }

  // The source kind of the directory and the unit number its opening read.
  static std::pair<uint8_t, int> Detect(const std::string& dir) {
    const auto source = OpenPlanSource(platform::ToFsPath(dir));
    return source ? std::pair<uint8_t, int>(source->Kind(), source->UnitCode())
                  : std::pair<uint8_t, int>(kZdrojNeznamy, -1);
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_ui_;
  testing::TempDirectory temp_;
};

TEST_F(WorkspaceTest, RecognisesTheSourceKindInOrder) {
  const std::string root = Build(1);
  struct Case {
    const char* dir;
    std::vector<std::pair<const char*, std::string>> files;
    uint8_t kind;
    int lhc_kod;
  } cases[] = {
      {"lhp", {{"1234.01V", ""}, {"1234.02V", ""}, {"ABC.01V", ""}, {"1234.V", ""}}, 0, 1234},
      {"fst97",
       {{"PP.FST", ""}, {"JP.FST", FstHeader({"ODD", "JP"})}, {"KATALOG.FST", "2000"}},
       3,
       -1},
      {"fst98",
       {{"pp.fst", ""}, {"JP.FST", FstHeader({"ODD", "POR"})}, {"KATALOG.FST", "1998"}},
       4,
       -1},
      {"fst2000",
       {{"PP.FST", ""}, {"JP.FST", FstHeader({"POR"})}, {"KATALOG.FST", " 2000 \r\n"}},
       8,
       -1},
      {"empty", {}, 7, -1},
  };
  for (const Case& c : cases) {
    const std::string dir = temp_ / c.dir;
    fs::create_directories(dir);
    for (const auto& [name, text] : c.files) Touch(dir + "/" + name, text);
    EXPECT_EQ(Detect(dir), std::make_pair(c.kind, c.lhc_kod)) << c.dir;
  }
  // Paradox tables win over LHP160 files beside them; the 1997 layout lacks LHC_PN_PRO.
  Touch(root + "/PLAN98/602.01V");
  EXPECT_EQ(Detect(root + "/PLAN98").first, kZdrojRux98);
  EXPECT_EQ(Detect(root + "/PLAN97").first, kZdrojRux97);
  EXPECT_EQ(Detect("ALIAS").first, kZdrojAlias);
  EXPECT_EQ(Detect("C:\\DEZ-Oracle").first, kZdrojDEZOracle);

  // A second unit's files are reported and ignored.
  Touch(temp_ / "lhp/999.01V");
  ui_.messages.clear();
  EXPECT_EQ(Detect(temp_ / "lhp").second, 1234);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find(platform::W("jsou data lhc č.1234 i lhc č.999. Načítám pouze lhc "
                                             "č.1234 .")),
            std::string::npos);
}

TEST_F(WorkspaceTest, OpensAPlanOrNothing) {
  const std::string root = Build(1);
  auto plan = Open(root + "/PLAN98");
  EXPECT_EQ(plan->DruhZdroje(), kZdrojRux98);
  EXPECT_EQ(plan->AdresarObecnychDatLHP(), root + "/PLAN98");
  ASSERT_NE(plan->Source(), nullptr);
  EXPECT_TRUE(plan->Source()->IsDatabase());

  // A directory named with Czech letters: the program's text of it becomes the path once.
  const std::string czech = temp_ / platform::W("Plán lesa");
  fs::create_directories(platform::ToFsPath(czech));
  for (const char* folder : {"PLAN98", "PHS"})
    fs::copy(platform::ToFsPath(root + "/" + folder), platform::ToFsPath(czech + "/" + folder));
  auto named = Open(czech + "/PLAN98");
  EXPECT_EQ(named->DruhZdroje(), kZdrojRux98);
  EXPECT_EQ(named->ZdrojNazev(), czech + "/PLAN98");
  named->PripravNacitani();
  EXPECT_EQ(named->SeznamOddeleni().size(), 1u);

  fs::create_directories(temp_ / "nothing");
  auto none = Open(temp_ / "nothing");
  EXPECT_EQ(none->DruhZdroje(), kZdrojNeznamy);
  EXPECT_EQ(none->Source(), nullptr);
  EXPECT_EQ(none->Databaze(), nullptr);
}

TEST_F(WorkspaceTest, StreamsEveryCompartmentOnceInBothLayouts) {
  const std::string root = Build(3);
  for (const char* layout : {"PLAN98", "PLAN97"}) {
    auto plan = Open(root + "/" + layout);
    plan->PripravNacitani();
    EXPECT_EQ(plan->SeznamOddeleni(), (std::set<std::string>{"  1", "  2", "  3"})) << layout;
    std::vector<int> seen;
    for (;;) {
      ASSERT_NE(plan->AktualniOddeleni(), nullptr);
      seen.push_back(plan->AktualniOddeleni()->ODD());
      EXPECT_EQ(plan->LHC()->OddeleniMN()->PocetPrvku(), 1);
      if (plan->JeKonecOddeleni()) break;
      plan->NactiDalsiOddeleni(true);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << layout;
    EXPECT_EQ(plan->JakBylNacten(),
              std::string(layout) == "PLAN98" ? "Rux98-Paradox" : "Rux97-Paradox");
  }
}

// The situations plan's PLAN98 has the tables of before the upgrades on opening: LHC_PN_PRO
// makes it a 1998 plan, which gets the columns it lacks when it is opened and then reads.
TEST_F(WorkspaceTest, A1998PlanOfBeforeTheUpgradesIsUpgradedAndRead) {
  const fs::path dir = fs::path(Build(2, true)) / "PLAN98";
  auto has = [&](const char* table, const char* column) {
    for (const auto& field : tables::ReadParadoxHeader(dir / table).fields)
      if (tables::EqualsIgnoringCase(field.name, column)) return true;
    return false;
  };
  ASSERT_TRUE(has("LHC.DB", "LHC_PN_PRO"));
  ASSERT_FALSE(has("ETAZ.DB", "PROC_HS") || has("LHC.DB", "KU_DATUM"));
  auto plan = Open(dir);
  EXPECT_EQ(plan->DruhZdroje(), kZdrojRux98);
  plan->PripravNacitani();
  EXPECT_TRUE(has("ETAZ.DB", "PROC_HS"));
  EXPECT_TRUE(has("LHC.DB", "KU_DATUM"));
  size_t read = 0;
  for (;;) {
    ASSERT_NE(plan->AktualniOddeleni(), nullptr);
    ++read;
    if (plan->JeKonecOddeleni()) break;
    plan->NactiDalsiOddeleni(true);
  }
  EXPECT_EQ(read, plan->SeznamOddeleni().size());
  EXPECT_GE(read, 2u);
}

TEST_F(WorkspaceTest, AnEmptyPlanHasNoCompartment) {
  const std::string root = Build(1);
  {
    auto plan = Open(root + "/PLAN98");
    plan->Databaze()->Table(PlanTableId::kOddeleni).EmptyTable();
  }
  auto plan = Open(root + "/PLAN98");
  plan->PripravNacitani();
  EXPECT_EQ(plan->AktualniOddeleni(), nullptr);
  EXPECT_TRUE(plan->JeKonecOddeleni());
  EXPECT_TRUE(plan->SeznamOddeleni().empty());
}

TEST_F(WorkspaceTest, RefusesSourcesItCannotStream) {
  for (const char* dir : {"ALIAS", "x\\DEZ-Oracle"}) {
    auto plan = Open(dir);
    EXPECT_THROW(plan->PripravNacitani(), KasorError) << dir;
    EXPECT_TRUE(plan->JeKonecOddeleni()) << dir;
  }
}

// Each item list of the standard holds its own section of AdrStandardIniFile, in file order,
// and is kept as a child named after the property; a missing section is reported, and a plan
// not loaded from a database reports the lists of PP, JP, OST and LHC only.
TEST_F(WorkspaceTest, ReadsTheItemListsOfTheStandardFromTheirSections) {
  const std::string ini = temp_ / "STANDARD.INI";
  std::string text;
  for (const std::string file : {"PP", "BZL", "JP", "LHC", "CPP", "CPB", "CPJ"}) {
    text += "[PolozkyStandardu" + file + "_FST]\r\nODD=ANO\r\n" + file + "=NE\r\n";
  }
  Touch(ini, text);
  const std::string no_section = platform::W("Chybí soubor \"") + ini +
                                 platform::W("\" nebo v něm sekce \"PolozkyStandarduOST_FST\".");
  const std::string not_loaded = platform::W("Nevím jak byl načten lesní celek.");
  struct Case {
    const char* property;
    const char* loaded;
    const char* items;  // name=value items joined by ";", or null when there is no list
    std::string message;
  } cases[] = {
      {"SeznamStandardPP_FST", "Rux98-Paradox", "ODD=ANO;PP=NE;", ""},
      {"SeznamStandardBZL_FST", "Rux97-Paradox", "ODD=ANO;BZL=NE;", ""},
      {"SeznamStandardJP_FST", "Rux98-Paradox", "ODD=ANO;JP=NE;", ""},
      {"SeznamStandardOST_FST", "Rux98-Paradox", nullptr, no_section},
      {"SeznamStandardLHC_FST", "Rux98-Paradox", "ODD=ANO;LHC=NE;", ""},
      {"SeznamStandardCPP_FST", "Rux98-Paradox", "ODD=ANO;CPP=NE;", ""},
      {"SeznamStandardCPB_FST", "Rux98-Paradox", "ODD=ANO;CPB=NE;", ""},
      {"SeznamStandardCPJ_FST", "Rux98-Paradox", "ODD=ANO;CPJ=NE;", ""},
      {"SeznamStandardPP_FST", "LHP160", nullptr, not_loaded},
      {"SeznamStandardBZL_FST", "", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " " + c.loaded);
    TLesniCelek plan;
    plan.adr_standard_ini_file_ = ini;
    plan.SetPropertyText("JakBylNacten", c.loaded);
    ui_.messages.clear();
    auto* list = dynamic_cast<TLesniStringListElement*>(GetObjectProperty(plan, c.property));
    EXPECT_EQ(ui_.messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (c.items == nullptr) {
      EXPECT_EQ(list, nullptr);
      continue;
    }
    ASSERT_NE(list, nullptr);
    std::string items;
    TStringListElement& values = *list->StringListElement();
    for (int i = 0; i < values.GetCount(); ++i)
      items += values.NameAt(i) + "=" + values.ValueAt(i) + ";";
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(plan.FindElementByName(c.property), list);
    EXPECT_EQ(GetObjectProperty(plan, c.property), list);
  }
}

}  // namespace
}  // namespace lhx
