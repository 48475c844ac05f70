/*
 * Maps the property names of the code lists to Paradox files in one directory and keeps each
 * opened table in a slot, keyed by the property name in upper case. Tabulka resolves a property
 * through its slot: a table set by NastavTabulku is used first; otherwise the first call finds the
 * property in kFiles and opens that file through one shared read-only database. The slot's tried
 * flag stops any further attempt. SetAdresar empties every slot that was opened from a file, and
 * drops the database, so the next Tabulka opens the list from the new directory. Hodnota adds a
 * per-slot answer cache over HodnotaZCiselniku, and JeVCiselniku tests for a record with the same
 * linear scan.
 */
#include "plan_model/code_list_tables.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "platform/file_system.h"

namespace lhx {

namespace {
// Tabulka can open only the properties paired with a file here, and SouboryCiselniku hands them
// out in this order.
constexpr tciselnik::SouborCiselniku kFiles[] = {
    {"tb_LeOb99", "CisLeOb99.db"},  {"tb_LeOb98", "Cis_LeOb.db"},   {"Tb_LT", "Cis_LT.db"},
    {"Tb_SLT", "Cis_SLT.db"},       {"Tb_Ktg", "Kategori.db"},      {"tb_nal", "Cis_nale.db"},
    {"tb_tvar", "tvar.db"},         {"tb_HZ", "Zpusob.db"},         {"tb_ZJZ", "CIS_ZJZ.DB"},
    {"tb_ZVL_Stat", "ZVL_STAT.DB"}, {"tb_Druh_vla", "DRUH_VLA.DB"}, {"Tb_RustTab", "RustTab.DB"},
    {"Tb_PaOh", "CIS_PAOH.DB"},     {"tb_sdr_por", "SDR_POR.DB"},   {"tb_Druh_poz", "DRUH_POZ.DB"},
    {"tb_Pot_vla", "POT_VLA.DB"},   {"tb_TeTy1", "CIS_TETY.DB"},    {"tb_TechTyp", "technTyp.DB"},
    {"tb_LDU", "CIS_LDU.DB"},       {"tb_ORP", "ORP.DB"},           {"tbObce6", "Obce.db"},
    {"Tb9_6Win", "9_6_WIN.db"},     {"tb_KU6a", "KU6.DB"},          {"tb_KU6b", "KU.DB"},
    {"tb_Kval_P", "Kval_P.db"},     {"tb_Duv_tezb", "Duv_Tezb.db"}, {"tb_Druh_Zal", "Druh_Zal.db"},
    {"tb_Dan", "Cis_Dan.db"},       {"tb_genKl", "Gen_Klas.db"},    {"tb_imise98", "Imise.db"},
    {"tb_imise99", "Imise99.db"},   {"TB_Cis_Jine", "Cis_Jine.db"}, {"TB_Cis_Bezl", "Cis_Bezl.db"},
    {"tb_posk", "Cis_Posk.DB"},     {"Tb_puvod", "PUVOD_DR.DB"},    {"tb_DrevCis", "CIS_DREV.DB"},
    {"TB_Zp_TEZBY", "Zp_TEZBY.db"}, {"TB_ODVOZ_TEZ", "ODV_TEZ.db"},
};

// These properties are published like the lists but have no file, so Tabulka answers null for them
// until NastavTabulku sets a table.
constexpr std::string_view kOutside[] = {
    "Tb_HS",  "Tb_PorKtg1", "Tb_PorZvlSt", "tb_Majetky", "tb_Katastry",
    "tb_OLH", "Tb_OrgUr1",  "Tb_OrgUr2",   "Tb_OrgUr3",  "TB_Mel_Drev",
};

// A table is published as a read-only text: the file name of the open table, empty when
// the list has none. Reading it opens the list like any other use.
void PublishTable(ClassBuilder<tciselnik>& builder, std::string_view property) {
  builder
      .String(std::string(property),
              [property](tciselnik& lists) {
                // The captured string_view points into kFiles or kOutside, whose literals live for
                // the whole program.
                tables::Table* table = lists.Tabulka(property);
                return table != nullptr ? table->name() : std::string();
              })
      .NotStored();
}

}  // namespace

LHX_CLASS_TABLE(tciselnik) {
  // kFiles is published before kOutside, so the class table lists the properties in that order.
  for (const auto& file : kFiles) PublishTable(b, file.property);
  for (std::string_view property : kOutside) PublishTable(b, property);
}

tciselnik::tciselnik() : directory_(platform::DataDirectory() + "/ciselnik") {}

tciselnik::~tciselnik() = default;

std::span<const tciselnik::SouborCiselniku> tciselnik::SouboryCiselniku() {
  return kFiles;
}

std::span<const std::string_view> tciselnik::TabulkyZvenku() {
  return kOutside;
}

void tciselnik::SetAdresar(const std::string& directory) {
  directory_ = directory;
  // Lists opened from the previous directory are opened again from the new one; tables set
  // from outside stay.
  for (auto& [name, slot] : slots_) {
    if (slot.set_from_outside) continue;
    slot.table.reset();
    // Clearing tried matters: without it, a list that was missing from the old directory would
    // stay null even when the new directory has it.
    slot.tried = false;
  }
  // The next Tabulka creates the database again with the new directory.
  database_.reset();
}

tciselnik::Slot& tciselnik::SlotOf(std::string_view property) {
  // SlotOf creates an empty slot on first use, so even a property that is not known gets an entry.
  // Upper-casing makes "tb_ktg" and "Tb_Ktg" share one slot.
  const std::string key = UpperAscii(property);
  auto it = slots_.find(key);
  if (it == slots_.end()) it = slots_.emplace(key, Slot{}).first;
  return it->second;
}

void tciselnik::NastavTabulku(std::string_view property, std::shared_ptr<tables::Table> table) {
  Slot& slot = SlotOf(property);
  slot.table = std::move(table);
  slot.tried = true;
  slot.set_from_outside = true;
}

tables::Table* tciselnik::Tabulka(std::string_view property) {
  Slot& slot = SlotOf(property);
  // A slot that already has a table, or that was already tried, answers at once, so after a failed
  // open every later call returns null without touching the disk.
  if (slot.table || slot.tried) return slot.table.get();
  // tried is set before the attempt, so every early return below, and the catch, leave the slot
  // marked as tried.
  slot.tried = true;
  const auto file = std::find_if(std::begin(kFiles), std::end(kFiles), [&](const auto& f) {
    return ClassInfo::SameName(f.property, property);
  });
  // The names in kOutside are not in kFiles, so they end here with null unless they were set from
  // outside.
  if (file == std::end(kFiles)) return nullptr;
  try {
    if (!database_)
      database_ = std::make_unique<tables::Database>(session_, platform::ToFsPath(directory_));
    database_->SetReadOnly(true);
    if (!database_->TableExists(file->file)) return nullptr;
    auto table = std::make_shared<tables::Table>(*database_, std::string(file->file));
    table->Open();
    slot.table = std::move(table);
  } catch (const std::exception&) {
    slot.table.reset();
  }
  return slot.table.get();
}

namespace {
// Positions the table on the first record whose key equals the code; false when none does.
bool FindCode(tables::Table& table, std::string_view key_column, const std::string& code,
              bool case_sensitive) {
  // The scan starts from the first record, so it moves the table's current record. It opens an
  // inactive table first, and a table without the key column answers false without scanning.
  if (!table.Active()) table.Open();
  if (!table.HasField(key_column)) return false;
  // The wanted code is upper-cased once and each key once per record. For example, code "ab"
  // matches the key "AB" only when case_sensitive is false.
  const std::string wanted = case_sensitive ? code : UpperCase(code);
  for (table.First(); !table.Eof(); table.Next()) {
    const std::string key = table.AsString(key_column);
    if ((case_sensitive ? key : UpperCase(key)) == wanted) return true;
  }
  return false;
}
}  // namespace

std::string tciselnik::HodnotaZCiselniku(tables::Table* table, std::string_view key_column,
                                         const std::string& code, bool case_sensitive,
                                         std::string_view value_column) {
  if (table == nullptr) return plan_model::MissingCode(code);
  try {
    // The value column is checked only after a record is found, so a missing column gives the same
    // answer as a missing record.
    if (!FindCode(*table, key_column, code, case_sensitive) || !table->HasField(value_column)) {
      return plan_model::MissingCode(code);
    }
    return table->AsString(value_column);
  } catch (const std::exception&) {
    return plan_model::MissingCode(code);
  }
}

std::string tciselnik::Hodnota(std::string_view property, std::string_view key_column,
                               const std::string& code, std::string_view value_column) {
  // Tabulka runs first, which creates the slot and opens the list; SlotOf then returns that same
  // slot. A std::map reference stays valid across later insertions.
  tables::Table* table = Tabulka(property);
  Slot& slot = SlotOf(property);
  // A table set from outside may follow a master table, so its answers depend on more than
  // its contents: it is asked every time.
  if (table == nullptr || slot.set_from_outside) {
    return HodnotaZCiselniku(table, key_column, code, false, value_column);
  }
  const auto current = [table] {
    // An inactive table counts as version 0.
    return std::pair(table->open_serial(), table->Active() ? table->file().version() : 0);
  };
  // A change in either part of the stamp drops every remembered answer of this list before the
  // lookup.
  if (current() != std::pair(slot.answers_open, slot.answers_version)) slot.answers.clear();
  std::string key;
  // The NUL separators keep ("A", "BC") and ("AB", "C") apart. The code is not upper-cased, so
  // "ab" and "AB" are cached separately even though they give the same answer.
  key.append(key_column).append(1, '\0').append(value_column).append(1, '\0').append(code);
  auto it = slot.answers.find(key);
  if (it == slot.answers.end()) {
    std::string answer = HodnotaZCiselniku(table, key_column, code, false, value_column);
    // The stamp is taken after the lookup, because HodnotaZCiselniku may open the table and so
    // change its open serial or version.
    std::tie(slot.answers_open, slot.answers_version) = current();
    it = slot.answers.emplace(std::move(key), std::move(answer)).first;
  }
  return it->second;
}

bool tciselnik::JeVCiselniku(tables::Table* table, std::string_view key_column,
                             const std::string& code, bool empty_answer, bool case_sensitive) {
  // The empty-code answer comes before the table is checked, so it holds even when the table is
  // null.
  if (code.empty()) return empty_answer;
  if (table == nullptr) return false;
  try {
    return FindCode(*table, key_column, code, case_sensitive);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace lhx
