// The holders of the plan databases on the sample 1998 plan and on plans of the builder:
// every view with its order and link, the identifier counters, the rules on post, the
// upgrades of an older plan, a failed open that leaves nothing open, and measures with
// identifiers above the old bound of 900000.
#include "plan_sources/paradox/plan_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "plan_model/plan_settings.h"
#include "plan_sources/paradox/column.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"
#include "tables/database.h"
#include "tables/paradox_table.h"
#include "tables/table_error.h"

namespace lhx::plan_sources {
namespace {

namespace fs = std::filesystem;
using enum PlanTableId;
using platform::W;
using tables::Value;

// Each test works in its own temporary directory and collects the holders' messages in ui_.
class PlanDatabaseTest : public ::testing::Test {
 protected:
  // scoped_ui_ installs ui_ for the test's lifetime; ui_ is declared first, so it exists when
  // scoped_ui_ is built from it.
  PlanDatabaseTest() : scoped_ui_(ui_) {}

  // A writable copy of the sample plan (PLAN98 and PHS).
  std::string CopySample() {
    // PLAN98 and PHS are copied side by side into the temporary directory, where the holder finds
    // its PHS directory, and the tests may change the copies.
    for (const char* dir : {"PLAN98", "PHS"})
      fs::copy(fs::path(LHX_SAMPLE_PLAN_DIR) / dir, fs::path(temp_.path()) / dir);
    return temp_ / "PLAN98";
  }
  // A plan of the builder in both Paradox layouts with its PHS directory.
  std::string Build(uint32_t seed = 3) {
    planbuilder::GeneratorOptions options;
    options.compartments = 2;
    options.groups_per_compartment = 5;
    options.seed = seed;
    // Writes PLAN98, PLAN97 and PHS under the root; callers choose PLAN97 or PLAN98 themselves.
    planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), temp_.path(),
                                {"rux98", "rux97", "phs"});
    return temp_.path();
  }
  PlanDirectories Dirs(const std::string& plan) {
    // Only the plan directory and the code list directory are given; the second entry stays empty.
    return {platform::ToFsPath(plan), {}, LHX_CODE_LIST_DIR, false};
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_ui_;
  testing::TempDirectory temp_;
};

// Walks down the first records to a storey that has measures of every kind the views show.
bool FindStoreyWithMeasures(PlanDatabase& db) {
  // Moving a parent moves its child views to the parent's new record, so the search stops on the
  // first storey with both measures and species and leaves every table positioned there; later
  // tests rely on that for the links of new records.
  for (auto& odd = db.Table(kOddeleni); !odd.Eof(); odd.Next())
    for (auto& dil = db.Table(kDilec); !dil.Eof(); dil.Next())
      for (auto& por = db.Table(kPorost); !por.Eof(); por.Next())
        for (auto& ps = db.Table(kPs); !ps.Eof(); ps.Next())
          for (auto& etaz = db.Table(kEtaz); !etaz.Eof(); etaz.Next())
            if (!db.Table(kNavrh1).IsEmpty() && !db.Table(kDrevina).IsEmpty()) return true;
  return false;
}

// Every record a view shows belongs to the parent's current record, and the view shows them
// all (counted by a query on the table).
void ExpectFollowsParent(PlanDatabase& db, PlanTableId id) {
  SCOPED_TRACE(Spec(id).holder_name);
  tables::Table& view = db.Table(id);
  // ID of the parent's current record, which every VAZBA shown must equal.
  const int64_t parent = db.Table(Spec(id).parent).AsInteger("ID");
  Column vazba(view, "VAZBA");
  int shown = 0;
  for (view.First(); !view.Eof(); view.Next(), ++shown) EXPECT_EQ(vazba.Integer(), parent);
  auto rows =
      db.database(PlanDatabaseId::kData)
          .ExecSql(std::string("SELECT VAZBA FROM ") + fs::path(Spec(id).file).stem().string() +
                   " WHERE VAZBA = " + std::to_string(parent));
  // Views with a kind range show only part of the rows with this VAZBA, so counts are compared
  // only where kind_from is negative.
  if (Spec(id).kind_from < 0) {
    EXPECT_EQ(shown, static_cast<int>(rows->rows.size()));
  }
}

TEST_F(PlanDatabaseTest, TheSamplePlanOpensWithEveryViewOrderedAndLinked) {
  TOvr98 db(Dirs(CopySample()));
  // The first message is built only when the expectation fails, so an empty list is never read.
  EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
  EXPECT_EQ(db.DatabaseName(PlanDatabaseId::kData), "DB_TX98");
  EXPECT_EQ(db.Directory(PlanDatabaseId::kData), temp_ / "PLAN98");
  EXPECT_EQ(db.Directory(PlanDatabaseId::kPhs), temp_ / "PHS");
  EXPECT_EQ(plan_model::Katastr6mist9Mist(), "dleDat");
  EXPECT_FALSE(db.phs_settings().verze_pro_slp_krtiny);
  for (const PlanTableSpec& spec : PlanTableSpecs())
    EXPECT_EQ(db.IsOpen(spec.id), spec.id != kKlic) << spec.file;

  // Positions all views on one storey so the views below have records to check.
  ASSERT_TRUE(FindStoreyWithMeasures(db));
  for (PlanTableId id :
       {kDilec, kPorost, kPs, kEtaz, kDrevina, kPoskoz, kPorPozn, kPrekryv, kBezlesi, kJinePoz,
        kOstPoz, kPsPozn, kZvlSt, kNavrh1, kZal, kTezOb, kNavrh, kPror})
    ExpectFollowsParent(db, id);

  // The views of the measures split the storey's records by kind, in kind and ID order.
  int by_kind = 0;
  for (PlanTableId id : {kZal, kTezOb, kNavrh, kPror}) {
    tables::Table& view = db.Table(id);
    Column kind(view, "N_Druh_vykonu");
    int64_t previous = -1;
    for (view.First(); !view.Eof(); view.Next(), ++by_kind) {
      EXPECT_GE(kind.Integer(), Spec(id).kind_from);
      EXPECT_LE(kind.Integer(), Spec(id).kind_to);
      EXPECT_GE(kind.Integer(), previous);
      previous = kind.Integer();
    }
  }
  // The four kind views together show every measure of the storey exactly once.
  EXPECT_EQ(by_kind, db.Table(kNavrh1).RecordCount());

  // The shared tables and the code lists open on request.
  EXPECT_GT(db.SharedTable("MAJETKY.DB").RecordCount(), 0);
  EXPECT_GT(db.CodeListTable("cis_drev.db").RecordCount(), 0);
  EXPECT_GT(db.LesniOblasti99().RecordCount(), 0);
  // An unknown code list throws instead of returning an empty table.
  EXPECT_THROW(db.CodeListTable("NEXISTUJE.DB"), tables::TableError);
}

TEST_F(PlanDatabaseTest, ABuilt1997PlanOpensUnchangedWithItsOwnCounters) {
  const std::string root = Build();
  // Size taken before opening, to show that the older holder leaves the file untouched.
  const auto etaz_before = fs::file_size(fs::path(root) / "PLAN97" / "ETAZ.DB");
  TOvr db(Dirs(root + "/PLAN97"));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(db.DatabaseName(PlanDatabaseId::kPhs), "DB_PHS");
  // The 1997 holder counts identifiers in kKlic, where the 1998 holder uses kId.
  EXPECT_EQ(db.CounterTable(), kKlic);
  EXPECT_TRUE(db.IsOpen(kKlic));
  EXPECT_EQ(fs::file_size(fs::path(root) / "PLAN97" / "ETAZ.DB"), etaz_before);

  // A column the older layout lacks reads as empty.
  Column proc_hs(db.Table(kEtaz), "PROC_HS");
  EXPECT_FALSE(proc_hs.Present());
  EXPECT_TRUE(proc_hs.IsNull());
  EXPECT_EQ(proc_hs.Integer(), 0);
  EXPECT_FALSE(db.Table(kDrevina).IsEmpty());
  ExpectFollowsParent(db, kDilec);
  ExpectFollowsParent(db, kDrevina);
}

TEST_F(PlanDatabaseTest, Opening1997TablesWithThe1998HolderUpgradesThemInOrder) {
  const std::string root = Build();
  // PLAN98 is moved aside, leaving PLAN97 as the plan that TOvr98 opens below.
  fs::rename(fs::path(root) / "PLAN98", fs::path(root) / "NEW98");
  const std::string plan = root + "/PLAN97";
  std::map<int64_t, std::string> uses;  // BEZLESI ID → its 40-character use text
  {
    TOvr old(Dirs(plan));
    tables::Table& bzl = old.Table(kBezlesi);
    // Clearing the master removes the parent filter, so every BEZLESI record is visited and its
    // use text kept by ID.
    bzl.SetMaster(nullptr);
    for (bzl.First(); !bzl.Eof(); bzl.Next()) uses[bzl.AsInteger("ID")] = bzl.AsString("BZL_VYUZ");
  }
  ASSERT_FALSE(uses.empty());

  // Opening the 1997 tables with the 1998 holder adds the missing columns and shows four requests,
  // in this order, to fill them in.
  TOvr98 db(Dirs(plan));
  const std::vector<std::string> expected = {
      W("V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Zizori."),
      W("V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Zizori."),
      W("V tabulce jiné vyplňte kolonku Katgorie. Použijte program Zizori."),
      W("V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Zizori.")};
  EXPECT_EQ(ui_.messages, expected);

  struct Case {
    PlanTableId id;
    std::vector<const char*> columns;
  } cases[] = {{kEtaz, {"PROC_HS"}},
               {kLhc, {"LHC_KOD_ID", "KU_DATUM", "LHC_IND_TV", "LHC_IND_TO"}},
               {kBezlesi, {"Vyuziti", "INV_CIS", "INV_CIS_br"}},
               {kJinePoz, {"Vyuziti", "Kategorie", "INV_CIS"}},
               {kOstPoz, {"VYUZITI", "INV_CIS", "INV_CIS_br"}}};
  for (const Case& c : cases)
    for (const char* column : c.columns) EXPECT_TRUE(db.Table(c.id).HasField(column)) << column;

  // The use texts are 70 characters wide and keep what they held.
  for (auto [id, column] : {std::pair{kBezlesi, "BZL_VYUZ"}, std::pair{kJinePoz, "JP_VYUZ"},
                            std::pair{kOstPoz, "OST_VYUZ"}}) {
    tables::Table& table = db.Table(id);
    // Widened to 70 characters, with no helper column ending in _pom left behind.
    EXPECT_EQ(table.Fields()[table.FieldIndex(column)].size, 70) << column;
    EXPECT_FALSE(table.HasField(std::string(column) + "_pom"));
  }
  tables::Table& bzl = db.Table(kBezlesi);
  bzl.SetMaster(nullptr);
  Column use(bzl, "BZL_VYUZ");
  // Each record keeps the use text it had before, matched by ID.
  for (bzl.First(); !bzl.Eof(); bzl.Next()) EXPECT_EQ(use.Text(), uses[bzl.AsInteger("ID")]);
  ui_.messages.clear();

  // Upgraded once, the plan opens again without a word.
  db.ZavriTabulky();
  // Reopening after the upgrade shows no message, so the upgrade does not run again.
  db.OtevriTabulky();
  EXPECT_TRUE(ui_.messages.empty());
}

// A table of forest managers that has some of the columns of the 1998 layout gets the others.
TEST_F(PlanDatabaseTest, TheForestManagersGetEachMissingColumn) {
  const std::string plan = CopySample();
  {
    // The session with the plan password lets SQL change the PHS tables; leaving the block closes
    // them before the holder opens.
    tables::Session session;
    session.AddPassword(kPlanTablePassword);
    tables::Database phs(session, platform::ToFsPath(temp_ / "PHS"));
    phs.ExecSql("ALTER TABLE OLH DROP OKR_URAD");
    phs.ExecSql("ALTER TABLE OLH DROP CIS_LIC");
  }
  TOvr98 db(Dirs(plan));
  // The header is read from the file itself, independent of the holder's open tables.
  const tables::ParadoxHeader header = tables::ReadParadoxHeader(fs::path(temp_ / "PHS") / "OLH.DB");
  std::set<std::string> columns;
  for (const auto& field : header.fields) columns.insert(field.name);
  for (const char* column : {"ICO_RC", "OKR_URAD", "CIS_LIC"}) EXPECT_TRUE(columns.contains(column));
  // A single message lists all three columns.
  EXPECT_EQ(ui_.messages, std::vector<std::string>{W("V tabulce OLH vyplňte kolonky "
                                                     "ICO_RC,OKR_URAD,CIS_LIC(číslo licence)."
                                                     "Použijte program RUX98.")});
}

TEST_F(PlanDatabaseTest, CountersGoOnAfterTheTablesAreEmptied) {
  TOvr98 db(Dirs(CopySample()));
  tables::Table& ids = db.Table(kId);
  ASSERT_TRUE(ids.FindKey({Value::Text("ODDELENI")}));
  // Last compartment ID handed out before the tables are emptied.
  const int64_t last_compartment = ids.AsInteger("ID");

  db.VyprazdniTabulky();
  EXPECT_TRUE(db.Table(kOddeleni).IsEmpty());
  EXPECT_TRUE(db.Table(kNavrh1).IsEmpty());
  db.PridejZaznam(kOddeleni);
  tables::Table& odd = db.Table(kOddeleni);
  EXPECT_EQ(odd.state(), tables::Table::State::kEdit);
  // The new record takes the next ID from the kept counter, not 1, and stays in edit state until
  // posted.
  EXPECT_EQ(odd.AsInteger("ID"), last_compartment + 1);
  odd.Set("ODD", Value::Integer(7));
  db.Post(kOddeleni);
  // LHC.DB was emptied too; the new compartment hangs under no unit.
  EXPECT_TRUE(odd.IsNull("VAZBA"));

  db.PridejZaznam(kDilec);
  // A new sub-compartment links to the compartment just posted.
  EXPECT_EQ(db.Table(kDilec).AsInteger("VAZBA"), last_compartment + 1);
  EXPECT_EQ(db.Table(kDilec).RecordCount(), 1);
}

// A counter ID.DB does not hold yet starts at 1; a name column of 8 characters keeps the
// longer counter names cut to its width.
TEST_F(PlanDatabaseTest, ANewCounterStartsAtOneInACounterTableOfAnyWidth) {
  const std::string plan = CopySample();
  // Removes ID.DB with its index so a counter table whose TABULKA column is 8 characters wide
  // takes its place.
  for (const char* ext : {".DB", ".PX"}) fs::remove(fs::path(plan) / (std::string("ID") + ext));
  tables::TableSchema schema;
  schema.fields = {tables::MakeField("TABULKA", tables::FieldType::kAlpha, 8),
                   tables::MakeField("ID", tables::FieldType::kNumber)};
  schema.key_field_count = 1;
  schema.password = kPlanTablePassword;
  tables::ParadoxTable::Create(fs::path(plan) / "ID.DB", schema);

  TOvr98 db(Dirs(plan));
  db.PridejZaznam(kZvlSt);
  // No counter row exists for this table yet, so the first ID is 1 and the next add gives 2.
  EXPECT_EQ(db.Table(kZvlSt).AsInteger("ID"), 1);
  db.PridejZaznam(kZvlSt);
  EXPECT_EQ(db.Table(kZvlSt).AsInteger("ID"), 2);
  db.Post(kZvlSt);
  // Stored under the 8-character name ZVL_STAT and holding the last ID given.
  EXPECT_TRUE(db.Table(kId).FindKey({Value::Text("ZVL_STAT")}));
  EXPECT_EQ(db.Table(kId).AsInteger("ID"), 2);
}

TEST_F(PlanDatabaseTest, PostedRecordsFollowTheRulesOfThePlanTables) {
  TOvr98 db(Dirs(CopySample()));
  ASSERT_TRUE(FindStoreyWithMeasures(db));

  db.PridejZaznam(kPs);
  tables::Table& ps = db.Table(kPs);
  // The new group links to the stand where FindStoreyWithMeasures left the stand view.
  EXPECT_EQ(ps.AsInteger("VAZBA"), db.Table(kPorost).AsInteger("ID"));
  ps.Set("PSK_P", Value::Float(0.125));
  ps.Set("PSK_P0", Value::Float(0.375));
  ps.Set("PSK_V", Value::Float(2.0049));
  // Post fills PSK and rounds the shares to two decimals, halves to even: 0.125 to 0.12, 0.375 to
  // 0.38, 2.0049 to 2.0.
  EXPECT_TRUE(db.Post(kPs));
  EXPECT_EQ(ps.AsString("PSK"), "vv");
  EXPECT_DOUBLE_EQ(ps.AsFloat("PSK_P"), 0.12);  // halves to even
  EXPECT_DOUBLE_EQ(ps.AsFloat("PSK_P0"), 0.38);
  EXPECT_DOUBLE_EQ(ps.AsFloat("PSK_V"), 2.0);

  db.PridejZaznam(kEtaz);
  db.Table(kEtaz).Set("ETAZ_PP", Value::Float(0.625));
  db.Post(kEtaz);
  // Storeys are rounded the same way: 0.625 goes to 0.62.
  EXPECT_DOUBLE_EQ(db.Table(kEtaz).AsFloat("ETAZ_PP"), 0.62);

  // A species may not carry one damage kind twice: the second record is refused.
  db.PridejZaznam(kDrevina);
  db.Table(kDrevina).Set("DR_ZKR", Value::Text("SM"));
  db.Post(kDrevina);
  tables::Table& damage = db.Table(kPoskoz);
  for (int i = 0; i < 2; ++i) {
    db.PridejZaznam(kPoskoz);
    EXPECT_EQ(damage.state(), tables::Table::State::kInsert);
    damage.Set("Druh_poskozeni", Value::Integer(3));
    damage.Set("Stupen_poskozeni", Value::Integer(i + 1));
    // Damage kind 3 posts once; the second record of kind 3 is refused and removed, whatever its
    // degree.
    EXPECT_EQ(db.Post(kPoskoz), i == 0);
  }
  EXPECT_EQ(damage.RecordCount(), 1);
  EXPECT_EQ(damage.AsInteger("Stupen_poskozeni"), 1);
  EXPECT_EQ(ui_.messages,
            std::vector<std::string>{W("U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh "
                                       "poškozeni. Ruším poslední řádek.")});
}

TEST_F(PlanDatabaseTest, MeasuresWithIdentifiersAbove900000StayInTheirViews) {
  TOvr98 db(Dirs(CopySample()));
  ASSERT_TRUE(FindStoreyWithMeasures(db));
  tables::Table& ids = db.Table(kId);
  ASSERT_TRUE(ids.FindKey({Value::Text("NAVRH")}));
  ids.Edit();
  // Moves the NAVRH counter past 900000 so the new measures get identifiers above it.
  ids.Set("ID", Value::Integer(950000));
  ids.Post();

  const int felling = db.Table(kTezOb).RecordCount();
  db.PridejZaznam(kNavrh1);
  db.Table(kNavrh1).Set("N_Druh_vykonu", Value::Integer(3));
  // Kind 3 posted through kNavrh1 takes ID 950001, and the afforestation view shows it.
  db.Post(kNavrh1);
  db.PridejZaznam(kTezOb);
  db.Post(kTezOb);
  // The felling record gets 950002, the next number from the same counter.
  EXPECT_EQ(db.Table(kTezOb).AsInteger("ID"), 950002);
  EXPECT_EQ(db.Table(kTezOb).RecordCount(), felling + 1);

  std::set<int64_t> afforestation;
  tables::Table& zal = db.Table(kZal);
  for (zal.First(); !zal.Eof(); zal.Next()) afforestation.insert(zal.AsInteger("ID"));
  EXPECT_TRUE(afforestation.count(950001));

  // Deleting the regeneration fellings of the storey leaves its other measures.
  const int all = db.Table(kNavrh1).RecordCount();
  db.SmazNavrhyEtaze(10);
  EXPECT_TRUE(db.Table(kTezOb).IsEmpty());
  // The felling view held felling + 1 records after the addition, and all of them leave kNavrh1.
  EXPECT_EQ(db.Table(kNavrh1).RecordCount(), all - felling - 1);
}

TEST_F(PlanDatabaseTest, TheTableOfSpecialStatutesIsCreatedWhenFirstWritten) {
  const std::string plan = CopySample();
  for (const auto& entry : fs::directory_iterator(plan))
    if (tables::EqualsIgnoringCase(entry.path().stem().string(), "ZvlSt")) fs::remove(entry);
  TOvr98 db(Dirs(plan));
  // The plan still opens without the table.
  EXPECT_FALSE(db.IsOpen(kZvlSt));
  db.Table(kPorost).Last();
  const int64_t stand = db.Table(kPorost).AsInteger("ID");
  // The first statute added creates the table, and the record links to the last stand.
  db.PridejZaznam(kZvlSt);
  tables::Table& statutes = db.Table(kZvlSt);
  statutes.Set("ZVL_STATUT", Value::Text("12a"));
  db.Post(kZvlSt);
  EXPECT_EQ(statutes.AsInteger("VAZBA"), stand);
  EXPECT_EQ(statutes.AsString("ZVL_STATUT"), "12a");
  EXPECT_EQ(statutes.Fields().size(), 4u);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PlanDatabaseTest, ATableThatCannotBeOpenedFailsTheWholeOpenAndLeavesNothingOpen) {
  const std::string plan = CopySample();
  // A storey table that is no Paradox table: neither opened nor upgraded.
  {
    // Replaces ETAZ.DB with text that has no Paradox header.
    std::ofstream(fs::path(plan) / "ETAZ.DB", std::ios::binary | std::ios::trunc) << "damaged";
    const std::string message = W("Nemohu otevřít k tabulku ETAZ.DB");
    try {
      TOvr98 db(Dirs(plan));
      FAIL() << "the plan opened";
    } catch (const tables::TableError& e) {
      // The exception text carries the same message the user is shown.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    EXPECT_EQ(ui_.messages, std::vector<std::string>{message});
  }

  // A missing table found when the tables are opened again.
  fs::remove_all(plan);
  fs::copy(fs::path(LHX_SAMPLE_PLAN_DIR) / "PLAN98", plan);
  TOvr98 db(Dirs(plan));
  db.ZavriTabulky();
  fs::remove(fs::path(plan) / "OST_POZ.DB");
  // Reopening with OST_POZ.DB gone throws, and the loop below checks that no table stays open.
  EXPECT_THROW(db.OtevriTabulky(), tables::TableError);
  for (const PlanTableSpec& spec : PlanTableSpecs()) EXPECT_FALSE(db.IsOpen(spec.id)) << spec.file;
}

TEST_F(PlanDatabaseTest, AColumnIsFoundAgainAfterTheTableChanged) {
  TOvr98 db(Dirs(CopySample()));
  tables::Table& bzl = db.Table(kBezlesi);
  bzl.SetMaster(nullptr);
  bzl.First();
  // Made before the tables close, this column must find BZL_VYUZ again once the table reopens with
  // one column fewer.
  Column use(bzl, "BZL_VYUZ");
  const std::string first = use.Text();
  const int64_t id = bzl.AsInteger("ID");
  db.ZavriTabulky();
  db.database(PlanDatabaseId::kData).ExecSql("ALTER TABLE BEZLESI DROP COLUMN BZL");
  db.OtevriTabulky();
  // The filter is removed again on the reopened table so FindKey searches all records.
  bzl.SetMaster(nullptr);
  ASSERT_TRUE(bzl.FindKey({Value::Integer(id)}));
  EXPECT_EQ(use.Text(), first);
  EXPECT_FALSE(Column(bzl, "BZL").Present());
}

}  // namespace
}  // namespace lhx::plan_sources
