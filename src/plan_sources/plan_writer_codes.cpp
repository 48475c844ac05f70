// The code lists back into the shared PHS tables, and the cadastral names from the national
// list. The PHS tables are shared by every plan of the office, so rows are matched by their
// key and updated or appended; a row of another plan is never removed.
#include <exception>
#include <utility>
#include <vector>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/owners_register.h"
#include "plan_sources/plan_database.h"
#include "plan_sources/plan_writer.h"
#include "plan_sources/record_writer.h"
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

// Key texts compare as numbers when both are numbers ("05" and "5"), else trimmed.
bool SameKeyText(const std::string& a, const std::string& b) {
  const std::string ta = TrimBlanks(a);
  const std::string tb = TrimBlanks(b);
  double na = 0;
  double nb = 0;
  if (TryTextToFloat(ta, na) && TryTextToFloat(tb, nb)) return na == nb;
  return ta == tb;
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
         {"POD_MEL_DR", "MZD"}},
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
         {"CIS_LIC", "CIS_LIC"}},
        true},
       container.OLHMN()},
      {{"MAJETKY.DB",
        {{"MAJ_KOD", "MAJ_KOD_C"}},
        {{"MAJ_DRUH", "MAJ_DRUH_C"}, {"MAJ_NAZ", "MAJ_NAZ_C"}},
        false},
       container.majetky()},
  };
  for (const auto& [spec, set] : lists) {
    if (set == nullptr || set->PocetPrvku() == 0) continue;
    tables::Table& table = db_.SharedTable(spec.file);
    for (TElement* element : set->Members()) {
      // Cadastral areas without a code are not stored.
      if (TrimBlanks(PropertyValue(*element, spec.key.front().property).AsString()).empty())
        continue;
      const bool found = FindRow(table, *element, spec.key);
      if (found && !spec.update_existing) continue;
      try {
        if (found) {
          table.Edit();
        } else {
          table.Insert();
        }
        RecordWriter w(table, *element);
        for (const ColumnOf& c : spec.key) w.Put(c.column, c.property);
        for (const ColumnOf& c : spec.columns) {
          if (w.Has(c.column) && element->HasProperty(c.property)) w.Put(c.column, c.property);
        }
        table.Post();
        db_.Flush(table);
      } catch (const std::exception& error) {
        table.Cancel();
        Fail(std::string(spec.file) + ": " + element->GetName() + ": " + error.what());
      }
    }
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
