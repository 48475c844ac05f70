// The code lists back into the shared PHS tables, and the cadastral names from the national
// list. The PHS tables are shared by every plan of the office, so rows are matched by their
// key and updated or appended; a row of another plan is never removed. A row whose key is
// there with other values takes the code list's values, and the change is shown.
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/owners_register.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/paradox/plan_writer.h"
#include "plan_sources/paradox/record_writer.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {
namespace {

using platform::W;
using tables::Value;

struct ColumnOf {
  const char* column;
  const char* property;
};

// How one code list is stored in a PHS table.
struct SharedTableSpec {
  const char* file;
  std::vector<ColumnOf> key;
  std::vector<ColumnOf> columns;  // besides the key
  bool update_existing;           // false: a row whose key is there is left as it is
};

// A column's stored value against a value to write: texts trimmed, numbers as numbers (an
// empty number column reads as 0).
bool SameColumnValue(tables::Table& table, const char* column, const std::string& value) {
  const std::string stored = table.AsString(column);
  const bool text = table.Fields()[table.FieldIndex(column)].type == tables::FieldType::kAlpha;
  if (text) return TrimBlanks(stored) == TrimBlanks(value);
  const auto number = [](const std::string& t) { return TrimBlanks(t).empty() ? "0" : t; };
  return SameKeyText(number(stored), number(value));
}

std::string Change(const std::string& column, const std::string& before, const std::string& after) {
  return column + " \"" + TrimBlanks(before) + "\" -> \"" + TrimBlanks(after) + "\"";
}

std::string JoinWith(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? separator : "") + parts[i];
  return text;
}

// The table keeps up to ten soil-improving species a row.
constexpr size_t kSoilImprovingSpecies = 10;

// One row of the soil-improving species table: a management set's species and forest types,
// which the code list holds expanded, one member for each species and forest type.
struct SoilImprovingRow {
  int32_t cislo_hs = 0;
  int32_t mzd = 0;
  std::vector<std::string> species;
  std::vector<std::string> types;
  TMZDHospSoub* first = nullptr;
};

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The rows of the expanded members, gathered by their key (management set, share), in the
// order the members come.
std::vector<SoilImprovingRow> SoilImprovingRows(TMZDHospSoubMN& set) {
  std::vector<SoilImprovingRow> rows;
  for (TElement* element : set.Members()) {
    auto* member = static_cast<TMZDHospSoub*>(element);
    auto row = std::find_if(rows.begin(), rows.end(), [&](const SoilImprovingRow& r) {
      return r.cislo_hs == member->cislo_hs_ && r.mzd == member->mzd_;
    });
    if (row == rows.end()) {
      rows.push_back({member->cislo_hs_, member->mzd_, {}, {}, member});
      row = rows.end() - 1;
    }
    AddOnce(row->species, Trim(member->dr_zkr_));
    AddOnce(row->types, Trim(member->lt_slt_));
  }
  return rows;
}

bool FindSoilImprovingRow(tables::Table& table, const SoilImprovingRow& row) {
  table.CancelRange();
  for (table.First(); !table.Eof(); table.Next()) {
    if (table.AsInteger("Cislo_HS") == row.cislo_hs && table.AsInteger("MZD") == row.mzd)
      return true;
  }
  return false;
}

// The species of the current row as the code list reads them: the first, then every other
// one that is given.
std::vector<std::string> StoredSpecies(tables::Table& table) {
  std::vector<std::string> species = {Trim(table.AsString("Mel_dr1"))};
  for (size_t i = 2; i <= kSoilImprovingSpecies; ++i) {
    const std::string code = Trim(table.AsString(fmt::format("Mel_dr{}", i)));
    if (!code.empty()) species.push_back(code);
  }
  return species;
}

bool RowHasKey(tables::Table& table, TElement& element, const std::vector<ColumnOf>& key) {
  for (const ColumnOf& k : key) {
    if (!SameKeyText(table.AsString(k.column), PropertyValue(element, k.property).AsString()))
      return false;
  }
  return true;
}

bool FindRow(tables::Table& table, TElement& element, const std::vector<ColumnOf>& key) {
  table.CancelRange();
  for (table.First(); !table.Eof(); table.Next()) {
    if (RowHasKey(table, element, key)) return true;
  }
  return false;
}

}  // namespace

void PlanWriter::UlozCiselnikyPHS(TCiselKasor& container) {
  const std::vector<std::pair<SharedTableSpec, TLesniMnozina*>> lists = {
      {{"TAB_HS.DB",
        {{"CISLO_HS", "CISLO_HS"}},
        {{"NAZEV_HS", "NAZEV_HS"},
         {"OBMYTI", "OBMYTI"},
         {"OBN_DOBA", "OBN_DOBA"},
         {"POD_MEL_DR", "MZD"},
         {"ODVOZ_TEZ", "ODVOZ_TEZ"}},
        true},
       container.CisHsMN()},
      {{"ORGUR1.DB", {{"KOD", "Kod"}}, {{"POPIS", "Popis"}}, true}, container.OrgUrMN(1)},
      {{"ORGUR2.DB", {{"KOD", "Kod"}}, {{"POPIS", "Popis"}}, true}, container.OrgUrMN(2)},
      {{"ORGUR3.DB", {{"KOD", "Kod"}}, {{"POPIS", "Popis"}}, true}, container.OrgUrMN(3)},
      {{"KATASTRY.DB", {{"KOD", "Kod"}}, {{"POPIS", "Popis"}}, true}, container.katastryMN()},
      {{"OLH.DB",
        {{"Kod", "KOD"}},
        {{"POPIS", "JMENO"},
         {"ICO_RC", "ICO_RC"},
         {"OKR_URAD", "OKR_URAD"},
         {"CIS_LIC", "CIS_LIC"},
         {"OLH_LIC", "CIS_LIC"}},
        true},
       container.OLHMN()},
      {{"MAJETKY.DB",
        {{"MAJ_KOD", "MAJ_KOD_C"}},
        {{"MAJ_DRUH", "MAJ_DRUH_C"}, {"MAJ_NAZ", "MAJ_NAZ_C"}},
        false},
       container.majetky()},
  };
  for (const auto& list : lists) {
    // Named, not a structured binding: the row writer's lambda below captures it.
    const auto& spec = list.first;
    TLesniMnozina* const set = list.second;
    if (set == nullptr || set->PocetPrvku() == 0) continue;
    tables::Table& table = db_.SharedTable(spec.file);
    for (TElement* element : set->Members()) {
      // Cadastral areas without a code are not stored.
      if (TrimBlanks(PropertyValue(*element, spec.key.front().property).AsString()).empty())
        continue;
      const bool found = FindRow(table, *element, spec.key);
      if (found && !spec.update_existing) continue;
      std::vector<std::string> changes;
      if (found) {
        for (const ColumnOf& c : spec.columns) {
          if (!table.HasField(c.column) || !element->HasProperty(c.property)) continue;
          const std::string value = PropertyValue(*element, c.property).AsString();
          if (!SameColumnValue(table, c.column, value))
            changes.push_back(Change(c.column, table.AsString(c.column), value));
        }
        if (changes.empty()) continue;
      }
      WriteSharedRow(table, found, *element, element->GetName(), changes, [&](RecordWriter& w) {
        for (const ColumnOf& c : spec.key) w.Put(c.column, c.property);
        for (const ColumnOf& c : spec.columns) {
          if (w.Has(c.column) && element->HasProperty(c.property)) w.Put(c.column, c.property);
        }
      });
    }
  }
  if (TMZDHospSoubMN* species = container.MZDHospSoubMN()) UlozMelioracniDreviny(*species);
}

void PlanWriter::UlozMelioracniDreviny(TMZDHospSoubMN& set) {
  if (set.PocetPrvku() == 0) return;
  tables::Table& table = db_.SharedTable("MEL_DREV.DB");
  for (const SoilImprovingRow& row : SoilImprovingRows(set)) {
    const std::string key = std::to_string(row.cislo_hs) + " - " + std::to_string(row.mzd);
    if (row.species.size() > kSoilImprovingSpecies) {
      Fail(fmt::format(fmt::runtime(W("MEL_DREV.DB: hospodářský soubor {} má {} "
                                      "melioračních dřevin, tabulka jich pojme {}.")),
                       key, row.species.size(), kSoilImprovingSpecies));
      continue;
    }
    const std::string lt = JoinWith(row.types, " ");
    std::vector<std::string> changes;
    const bool found = FindSoilImprovingRow(table, row);
    if (found) {
      const std::vector<std::string> stored = StoredSpecies(table);
      const std::vector<std::string> stored_types =
          SplitAtEvery(ForestTypeList(table.AsString("LT")), "$");
      if (stored != row.species)
        changes.push_back(Change("Mel_dr", JoinWith(stored, " "), JoinWith(row.species, " ")));
      if (stored_types != row.types) changes.push_back(Change("LT", table.AsString("LT"), lt));
      if (changes.empty()) continue;
    }
    WriteSharedRow(table, found, *row.first, key, changes, [&](RecordWriter& w) {
      w.PutValue("Cislo_HS", Value::Integer(row.cislo_hs));
      w.PutValue("MZD", Value::Integer(row.mzd));
      for (size_t i = 0; i < kSoilImprovingSpecies; ++i) {
        w.PutValue(fmt::format("Mel_dr{}", i + 1),
                   Value::Text(i < row.species.size() ? row.species[i] : std::string()));
      }
      w.PutValue("LT", Value::Text(lt));
    });
  }
}

void PlanWriter::WriteSharedRow(tables::Table& table, bool found, TElement& element,
                                const std::string& row, const std::vector<std::string>& changes,
                                const std::function<void(RecordWriter&)>& fill) {
  try {
    if (found) {
      table.Edit();
    } else {
      table.Insert();
    }
    RecordWriter w = Record(table, element);
    fill(w);
    table.Post();
    db_.Flush(table);
    if (!changes.empty()) {
      platform::Ui().ShowMessage(fmt::format(
          fmt::runtime(W("Sdílená tabulka {}: řádek {} přepsán hodnotami ze souboru: {}.")),
          table.name(), row, JoinWith(changes, ", ")));
    }
  } catch (const std::exception& error) {
    table.Cancel();
    Fail(table.name() + ": " + row + ": " + error.what());
  }
}

void PlanWriter::DoplnNazvyKatastru(TCiselKasor& container) {
  TLesniMnozina* cadastres = container.katastryMN();
  if (cadastres == nullptr || !db_.HasCodeListTable("KatasCel.DB")) return;
  tables::Table& names = db_.CodeListTable("KatasCel.DB");
  for (TElement* cadastre : cadastres->Members()) {
    const std::string code = TrimBlanks(cadastre->GetPropertyText("Kod"));
    int64_t number = 0;
    if (!TryTextToInt(code, number)) {
      cadastre->SetPropertyText("Popis", W("Není v seznamu."));
      continue;
    }
    names.FindNearest({Value::Integer(number)});
    const bool listed = !names.Eof() && names.AsInteger("Kod") == number;
    cadastre->SetPropertyText("Popis", listed ? names.AsString("POPIS") : W("Není v seznamu."));
  }
}

}  // namespace lhx::plan_sources
