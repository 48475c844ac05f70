/*
 * Adapts a Paradox plan directory to the PlanSource interface. Open reads LHC.DB read-only to
 * choose the 1997 or 1998 layout and the unit code. ParadoxPlanSource then opens the full
 * PlanDatabase lazily on first use. Prepare lists the compartment numbers, ReadFirst loads the
 * unit, points the code lists at the database's shared tables and reads the first compartment, and
 * ReadNext reads one compartment per call until AtEnd. The shared tables linked into the code
 * lists are detached again in CloseDatabase and in the destructor.
 */
#include "plan_sources/paradox/paradox_plan_source.h"

#include <string_view>
#include <utility>

#include "framework/text_utils.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/database.h"
#include "tables/table.h"

namespace lhx::plan_sources {

namespace {

namespace fs = std::filesystem;
using platform::W;

// The code lists of the model that are shared tables of the plan database.
constexpr std::pair<std::string_view, std::string_view> kSharedCodeLists[] = {
    {"Tb_HS", "TAB_HS.DB"},         {"Tb_PorKtg1", "KATEGPOR.DB"},  {"Tb_PorZvlSt", "ZvlStPOR.DB"},
    {"tb_Majetky", "MAJETKY.DB"},   {"tb_Katastry", "KATASTRY.DB"}, {"tb_OLH", "OLH.DB"},
    {"Tb_OrgUr1", "ORGUR1.DB"},     {"Tb_OrgUr2", "ORGUR2.DB"},     {"Tb_OrgUr3", "ORGUR3.DB"},
    {"TB_Mel_Drev", "MEL_DREV.DB"},
};

// The readers skip the colour columns.
constexpr bool kSkipColours = true;

// The number formed by the digits of the text; 0 without digits or with too many.
int DigitsNumber(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Nine digits or fewer always fit an int: "LHC 012-3" gives "0123" and so 123, while ten or more
  // digits give 0.
  return !digits.empty() && digits.size() < 10 ? std::stoi(digits) : 0;
}

class ParadoxPlanSource : public PlanSource {
 public:
  ParadoxPlanSource(fs::path directory, PlanLayout layout, int unit_code)
      : directory_(std::move(directory)), layout_(layout), unit_code_(unit_code) {}
  // Detaching here means the code lists hold no table of this source's database once the source is
  // gone.
  ~ParadoxPlanSource() override { UnlinkSharedTables(); }

  uint8_t Kind() const override { return layout_ == PlanLayout::k1998 ? kZdrojRux98 : kZdrojRux97; }
  int UnitCode() const override { return unit_code_; }
  std::string FormName() const override {
    return layout_ == PlanLayout::k1998 ? "PLAN98" : "PLAN97";
  }
  bool IsDatabase() const override { return true; }

  std::vector<std::string> Prepare(PlanSourceHost& host) override {
    platform::Ui().ShowProgress(W(layout_ == PlanLayout::k1998
                                      ? "Načítám  seznam oddělení z ruxu98"
                                      : "Načítám  seznam oddělení z ruxu97"));
    // Opens the database on first use; the compartment table is then walked from its first record.
    tables::Table& table = Database(host)->Table(PlanTableId::kOddeleni);
    std::vector<std::string> list;
    int count = 0;
    for (table.First(); !table.Eof(); table.Next()) {
      // Compartment numbers are padded on the left to width three.
      list.push_back(PadLeft(table.AsString("ODD"), 3));
      // The interface gets to handle events every ten records during a long listing.
      if (++count % 10 == 0) platform::Ui().ProcessEvents();
    }
    return list;
  }

  void ReadFirst(PlanSourceHost& host) override {
    PlanDatabase& database = *Database(host);
    TLHC& unit = host.Unit();
    NactiLHC(unit, database);
    tciselnik& lists = host.CodeLists();
    // The code lists are read from the database's code-list directory.
    lists.SetAdresar(platform::FromFsPath(database.Directory(PlanDatabaseId::kCodeLists)));
    LinkSharedTables(lists, database);
    // Only a 1998 plan passes its PHS settings; a 1997 plan passes null.
    SetEditionFlags(unit, layout_ == PlanLayout::k1998 ? &database.phs_settings() : nullptr);
    host.SetStandardDirectory(platform::FromFsPath(database.Directory(PlanDatabaseId::kData)));
    // ReadNext reads from the current record, so the table is rewound here and the first
    // compartment is read unless the table is empty.
    database.Table(PlanTableId::kOddeleni).First();
    if (!database.Table(PlanTableId::kOddeleni).Eof()) ReadNext(host);
  }

  void ReadNext(PlanSourceHost& host) override {
    // The same reader serves both layouts; a null result means nothing was read, and nothing is
    // added.
    TOddeleni* compartment = NactiOddeleni98(*Database(host), kSkipColours);
    if (compartment == nullptr) return;
    host.AddCompartment(compartment,
                        W(layout_ == PlanLayout::k1998 ? "Z ruxu 98 načteno oddělení "
                                                       : "Z ruxu 97 načteno oddělení ") +
                            std::to_string(compartment->ODD()));
  }

  // Before the database has been opened, the source counts as ended.
  bool AtEnd() override { return !database_ || database_->Table(PlanTableId::kOddeleni).Eof(); }

  PlanDatabase* Database(PlanSourceHost& host) override {
    if (!database_) {
      // No PHS directory is given, so PlanDatabase looks for "PHS" beside the plan. The code-list
      // directory comes from the host setting, and the database is opened writable.
      PlanDirectories directories{
          directory_, {}, platform::ToFsPath(host.CodeListSetting()), false};
      if (layout_ == PlanLayout::k1998) {
        database_ = std::make_unique<TOvr98>(directories);
        host.SetLoadedAs("Rux98-Paradox");
      } else {
        database_ = std::make_unique<TOvr>(directories);
        host.SetLoadedAs("Rux97-Paradox");
      }
    }
    return database_.get();
  }

  TOvr98* WritableDatabase(PlanSourceHost& host) override {
    // Only the 1998 layout creates a TOvr98, so the cast holds there; a 1997 plan gives null and
    // cannot be written.
    return layout_ == PlanLayout::k1998 ? static_cast<TOvr98*>(Database(host)) : nullptr;
  }

  void CloseDatabase() override {
    UnlinkSharedTables();
    database_.reset();
  }

 private:
  // The shared planning tables the model reads as code lists (owners, forest managers,
  // cadastres, ...) are the plan database's own; they are let go before the database closes.
  void LinkSharedTables(tciselnik& lists, PlanDatabase& database) {
    // Held weakly, so unlinking finds nothing to do once the code lists are destroyed.
    linked_ = &lists;
    for (const auto& [property, file] : kSharedCodeLists) {
      // Tb_OrgUr3 is linked only when the database uses the third organisation level.
      if (property == "Tb_OrgUr3" && !database.UsesOrgUr3()) continue;
      // SharedLookupTable gives null for a missing or unopenable table, which leaves the property
      // empty.
      lists.NastavTabulku(property, database.SharedLookupTable(file));
    }
  }

  void UnlinkSharedTables() {
    tciselnik* lists = linked_.Get();
    if (lists == nullptr) return;
    // Every property is cleared, Tb_OrgUr3 included, even when it was skipped during linking.
    for (const auto& [property, file] : kSharedCodeLists) lists->NastavTabulku(property, nullptr);
  }

  fs::path directory_;
  PlanLayout layout_;
  int unit_code_;
  std::unique_ptr<PlanDatabase> database_;
  WeakRef<tciselnik> linked_;
};

Identification Identify(const fs::path& directory) {
  // A directory counts as a Paradox plan when OST_POZ.DB is found in it by FindFileNoCase.
  return FindFileNoCase(directory, "OST_POZ.DB").empty() ? Identification::kNo
                                                         : Identification::kYes;
}

// The layout and the unit number from LHC.DB. The lock files of the database engine are left
// alone: another program may hold them, and our table engine neither needs nor honours them.
std::unique_ptr<PlanSource> Open(const fs::path& directory) {
  tables::Session session;
  // The plan tables are password-protected, so the session needs the password before LHC.DB can be
  // opened.
  session.AddPassword(kPlanTablePassword);
  tables::Database database(session, directory);
  database.SetReadOnly(true);
  tables::Table lhc(database, "LHC.DB");
  lhc.Open();
  const PlanLayout layout = lhc.HasField("LHC_PN_PRO") ? PlanLayout::k1998 : PlanLayout::k1997;
  lhc.First();
  // An empty LHC.DB gives unit code 0.
  const int unit_code = lhc.Eof() ? 0 : DigitsNumber(lhc.AsString("LHC_KOD"));
  lhc.Close();
  return std::make_unique<ParadoxPlanSource>(directory, layout, unit_code);
}

}  // namespace

PlanSourceDriver ParadoxDriver() {
  // Pairs the driver name "Paradox" with the identification and opening functions.
  return {"Paradox", Identify, Open};
}

}  // namespace lhx::plan_sources
