// The code lists of the shared planning tables read into the code-list container: forest
// managers, management sets with their soil-improving species, organisation units and the
// thinning rules.
#include <fmt/format.h>

#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/phs_rules.h"
#include "plan_sources/paradox/column.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/paradox/plan_reader_fields.h"

namespace lhx::plan_sources {

TElement* NewMemberAlways(TLesniMnozina& set, const std::string& key);

namespace {

// Asks the set for a new element named by the text, then returns whatever the set holds as
// current; callers skip the row when that is null.
TElement* Add(TLesniMnozina& set, const std::string& name) {
  set.SetNovyPrvek(name);
  return set.AktualniPrvek();
}

void ReadManagers(TOLHMN& set, tables::Table& olh) {
  Column kod(olh, "KOD");
  Column licence(olh, "CIS_LIC");
  // A table without CIS_LIC has the licence number under OLH_LIC, and either column's value is
  // stored in the element's CIS_LIC property.
  if (!licence.Present()) licence = Column(olh, "OLH_LIC");
  // The district office too, where the table has it: the exchange file carries it, and an
  // import writes it back.
  RecordBinding values(olh, {{"KOD", "KOD"}, {"POPIS", "JMENO"}, {"?OKR_URAD", "OKR_URAD"}});
  PropertyRef cis_lic("CIS_LIC");
  for (olh.First(); !olh.Eof(); olh.Next()) {
    // Each OLH row becomes one element named by its KOD text.
    TElement* manager = Add(set, kod.Text());
    if (manager == nullptr) continue;
    values.Read(*manager);
    StoreValue(*manager, cis_lic.For(*manager), licence.Get());
  }
}

void ReadManagementSets(TCisHsMN& set, tables::Table& hs) {
  Column number(hs, "Cislo_HS");
  // Only POD_MEL_DR is paired with a different name, MZD; the other columns keep their own names.
  RecordBinding values(hs, {{"Cislo_HS", "CISLO_HS"},
                            {"NAZEV_HS", "NAZEV_HS"},
                            {"OBMYTI", "OBMYTI"},
                            {"OBN_DOBA", "OBN_DOBA"},
                            {"POD_MEL_DR", "MZD"},
                            {"ODVOZ_TEZ", "ODVOZ_TEZ"}});
  for (hs.First(); !hs.Eof(); hs.Next()) {
    if (TElement* management_set = Add(set, number.Text())) values.Read(*management_set);
  }
}

// Unlike managers and management sets, these elements are read on every call, each named
// "<Cislo_HS> - <MZD>", e.g. "3 - 12".
void ReadSoilImprovingSpecies(TMZDHospSoubMN& set, tables::Table& mel) {
  Column number(mel, "Cislo_HS");
  Column mzd(mel, "MZD");
  Column lt(mel, "LT");
  std::vector<Column> species;
  for (int i = 1; i <= 10; ++i) species.emplace_back(mel, fmt::format("MEL_DR{}", i));
  RecordBinding values(mel, {{"Cislo_HS", "CISLO_HS"}, {"MZD", "MZD"}});
  PropertyRef dr_zkr("DR_ZKR"), lt_slt("LT_SLT");
  for (mel.First(); !mel.Eof(); mel.Next()) {
    TElement* member = NewMemberAlways(set, number.Text() + " - " + mzd.Text());
    if (member == nullptr) continue;
    values.Read(*member);
    // The first species column is taken untrimmed, even when empty, while the other nine are
    // trimmed and appended only when non-empty, so "BK", " JD", "" and "DB" give "BK$JD$DB".
    std::string list = species[0].Text();
    for (size_t i = 1; i < species.size(); ++i) {
      const std::string code = Trim(species[i].Text());
      if (!code.empty()) list += "$" + code;
    }
    StoreText(*member, dr_zkr.For(*member), list);
    StoreText(*member, lt_slt.For(*member), ForestTypeList(lt.Text()));
  }
  // Called once after every row is stored, so it works on the complete set.
  plan_model::RozlozMZDHospSoub(set);
}

void ReadOrganisationUnits(TOrgUrMN& set, tables::Table& units) {
  Column kod(units, "KOD");
  Column popis(units, "POPIS");
  RecordBinding values(units, {{"KOD", "Kod"}, {"POPIS", "Popis"}});
  for (units.First(); !units.Eof(); units.Next()) {
    if (TElement* unit = NewMemberAlways(set, kod.Text() + " - " + popis.Text()))
      values.Read(*unit);
  }
}

// The percentages of a thinning rule: ProcTV1 to ProcTV16, then Proc06_10 to Proc96_100 by
// five years, into the rule's slots from the first; the first column a table lacks ends its
// series.
void ReadThinningRules(TProbirkaPhsMN& set, tables::Table& probir) {
  Column drevina(probir, "DREVINA");
  RecordBinding values(probir, {{"DREVINA", "Drevina"}, {"PODMINKA", "Podminka"}});
  // The first series has 16 ProcTV columns; the second has 19 columns, Proc06_10, Proc11_15 ...
  // Proc96_100, and the {:02} width pads only the first of them, 6, to "06".
  std::vector<std::vector<Column>> series(2);
  for (int i = 1; i <= 16; ++i) series[0].emplace_back(probir, fmt::format("ProcTV{}", i));
  for (int from = 6; from <= 96; from += 5)
    series[1].emplace_back(probir, fmt::format("Proc{:02}_{}", from, from + 4));
  std::vector<PropertyRef> slots;
  // Built once per process; the PropertyRef slots are made again from these names on each call.
  static std::vector<std::string> slot_names = [] {
    std::vector<std::string> names;
    for (int i = 1; i <= kThinningColumns; ++i) names.push_back(fmt::format("ProcTV{}", i));
    return names;
  }();
  for (const std::string& name : slot_names) slots.emplace_back(name.c_str());
  for (probir.First(); !probir.Eof(); probir.Next()) {
    TElement* rule = NewMemberAlways(set, drevina.Text());
    if (rule == nullptr) continue;
    values.Read(*rule);
    // Both series fill the slots from index 0, so where a table has both, the second overwrites
    // the first slot by slot. Each series stops at its first missing column or when the slots run
    // out.
    for (std::vector<Column>& columns : series) {
      for (size_t i = 0; i < columns.size() && i < slots.size() && columns[i].Present(); ++i)
        StoreValue(*rule, slots[i].For(*rule), columns[i].Get());
    }
  }
}

}  // namespace

// Trims, collapses runs of spaces to one, turns each space and comma into '$', then drops a final
// "$X": " 3K  5S X" gives "3K$5S". A comma followed by a space is not collapsed: "3K, 5S" gives
// "3K$$5S".
std::string ForestTypeList(const std::string& lt) {
  std::string list;
  for (char c : Trim(lt)) {
    if (c == ' ' && !list.empty() && list.back() == ' ') continue;
    list += c;
  }
  for (char& c : list) {
    if (c == ' ' || c == ',') c = '$';
  }
  if (list.size() >= 2 && list.compare(list.size() - 2, 2, "$X") == 0) list.erase(list.size() - 2);
  return list;
}

// Managers and management sets are read only into empty sets, while soil-improving species and
// organisation units are read on every call. Any set the container returns as null is passed over.
void NactiCiselnikyPHS(TCiselKasor& container, PlanDatabase& database) {
  if (TOLHMN* managers = container.OLHMN(); managers != nullptr && managers->PocetPrvku() == 0)
    ReadManagers(*managers, database.SharedTable("OLH.DB"));
  if (TCisHsMN* sets = container.CisHsMN(); sets != nullptr && sets->PocetPrvku() == 0)
    ReadManagementSets(*sets, database.SharedTable("TAB_HS.DB"));
  if (TMZDHospSoubMN* species = container.MZDHospSoubMN())
    ReadSoilImprovingSpecies(*species, database.SharedTable("MEL_DREV.DB"));
  for (int level = 1; level <= 2; ++level) {
    if (TOrgUrMN* units = container.OrgUrMN(level))
      ReadOrganisationUnits(*units, database.SharedTable(fmt::format("ORGUR{}.DB", level)));
  }
  // The units of level 3 are kept with the other shared tables; the code lists only tell
  // whether the plans of this installation use that level.
  if (TOrgUrMN* units = container.OrgUrMN(3); units != nullptr && database.UsesOrgUr3()) {
    // A failure in ORGUR3.DB is swallowed, so the thinning rules are still read.
    try {
      ReadOrganisationUnits(*units, database.SharedTable("ORGUR3.DB"));
    } catch (const std::exception&) {
    }
  }
  // Any exception from the thinning rules is swallowed too; this is the last table, so nothing
  // else is skipped.
  try {
    if (TProbirkaPhsMN* rules = container.ProbirkaPhsMN())
      ReadThinningRules(*rules, database.SharedTable("Probir.DB"));
  } catch (const std::exception&) {
  }
}

}  // namespace lhx::plan_sources
