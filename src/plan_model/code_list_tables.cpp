#include "plan_model/code_list_tables.h"

#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "platform/file_system.h"

namespace lhx {

const ClassInfo& tciselnik::StaticClass() {
  static const ClassInfo info = ClassBuilder<tciselnik>("tciselnik").Build();
  return info;
}

tciselnik::tciselnik() : directory_(platform::ExecutableDirectory() + "/ciselnik") {}

tciselnik::~tciselnik() = default;

const std::map<std::string, std::string>& tciselnik::SouboryCiselniku() {
  static const std::map<std::string, std::string> files = {
      {"tb_LeOb99", "CisLeOb99.db"},  {"tb_LeOb98", "Cis_LeOb.db"},
      {"Tb_LT", "Cis_LT.db"},         {"Tb_SLT", "Cis_SLT.db"},
      {"Tb_Ktg", "Kategori.db"},      {"tb_nal", "Cis_nale.db"},
      {"tb_tvar", "tvar.db"},         {"tb_HZ", "Zpusob.db"},
      {"tb_ZJZ", "CIS_ZJZ.DB"},       {"tb_ZVL_Stat", "ZVL_STAT.DB"},
      {"tb_Druh_vla", "DRUH_VLA.DB"}, {"Tb_RustTab", "RustTab.DB"},
      {"Tb_PaOh", "CIS_PAOH.DB"},     {"tb_sdr_por", "SDR_POR.DB"},
      {"tb_Druh_poz", "DRUH_POZ.DB"}, {"tb_Pot_vla", "POT_VLA.DB"},
      {"tb_TeTy1", "CIS_TETY.DB"},    {"tb_TechTyp", "technTyp.DB"},
      {"tb_LDU", "CIS_LDU.DB"},       {"tb_ORP", "ORP.DB"},
      {"tbObce6", "Obce.db"},         {"Tb9_6Win", "9_6_WIN.db"},
      {"tb_KU6a", "KU6.DB"},          {"tb_KU6b", "KU.DB"},
      {"tb_Kval_P", "Kval_P.db"},     {"tb_Duv_tezb", "Duv_Tezb.db"},
      {"tb_Druh_Zal", "Druh_Zal.db"}, {"tb_Dan", "Cis_Dan.db"},
      {"tb_genKl", "Gen_Klas.db"},    {"tb_imise98", "Imise.db"},
      {"tb_imise99", "Imise99.db"},   {"TB_Cis_Jine", "Cis_Jine.db"},
      {"TB_Cis_Bezl", "Cis_Bezl.db"}, {"tb_posk", "Cis_Posk.DB"},
      {"Tb_puvod", "PUVOD_DR.DB"},    {"tb_DrevCis", "CIS_DREV.DB"},
      {"TB_Zp_TEZBY", "Zp_TEZBY.db"}, {"TB_ODVOZ_TEZ", "ODV_TEZ.db"},
  };
  return files;
}

void tciselnik::SetAdresar(const std::string& directory) {
  directory_ = directory;
  // Lists opened from the previous directory are opened again from the new one; tables set
  // from outside stay.
  for (auto& [name, slot] : slots_) {
    if (slot.set_from_outside) continue;
    slot.table.reset();
    slot.tried = false;
  }
  database_.reset();
}

tciselnik::Slot& tciselnik::SlotOf(std::string_view property) {
  auto it = slots_.find(property);
  if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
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
  if (slot.table || slot.tried) return slot.table.get();
  slot.tried = true;
  const auto& files = SouboryCiselniku();
  auto file = files.find(std::string(property));
  if (file == files.end()) return nullptr;
  try {
    if (!database_) database_ = std::make_unique<tables::Database>(session_, "PATH=" + directory_);
    database_->SetReadOnly(true);
    if (!database_->TableExists(file->second)) return nullptr;
    auto table = std::make_shared<tables::Table>(*database_, file->second);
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
  if (!table.Active()) table.Open();
  if (!table.HasField(key_column)) return false;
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
    if (!FindCode(*table, key_column, code, case_sensitive) || !table->HasField(value_column)) {
      return plan_model::MissingCode(code);
    }
    return table->AsString(value_column);
  } catch (const std::exception&) {
    return plan_model::MissingCode(code);
  }
}

bool tciselnik::JeVCiselniku(tables::Table* table, std::string_view key_column,
                             const std::string& code, bool empty_answer, bool case_sensitive) {
  if (code.empty()) return empty_answer;
  if (table == nullptr) return false;
  try {
    return FindCode(*table, key_column, code, case_sensitive);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace lhx
